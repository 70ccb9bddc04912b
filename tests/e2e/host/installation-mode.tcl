# Run by: installation-mode
proc install_gui {} {
    test install-gui {install_gui is called after the script} -body { set ::loaded } -result 1
    finishScenario
}
set ::loaded 1
