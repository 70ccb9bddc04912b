# Run by: installation-mode
CryptSource ../tcl/shipped_rovaInstall.itcl
rename install_gui shipped_install_gui
proc install_gui {} {
    shipped_install_gui
    test window {install_gui built its window} -body {
        list [info exists ::tmp] [wm title .]
    } -result {0 {rova installation}}
    finishScenario
}

