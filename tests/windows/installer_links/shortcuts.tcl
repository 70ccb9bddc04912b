# Run by: shortcuts
CryptSource ../tcl/shipped_rovaInstall.itcl
set links [file normalize ../links]
install_gui [dict create desktop $links/desk menu $links/menu autostart $links/auto]
set rova::install::wanted(autostart) 1
test install {each shortcut is reported written} -body {
    set first [rova::install::run]
    set again [rova::install::run]
    list [llength $first] [expr {$first eq $again}] \
        [llength [lsearch -all $first "*not written*"]]
} -result {3 1 0}
