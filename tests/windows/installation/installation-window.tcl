# Run by: installation-window
CryptSource ../tcl/shipped_rovaInstall.itcl
# rova calls install_gui once this script is done; the checks run
# once its event loop runs.
proc checks {} {
    set profile $::env(USERPROFILE)
    set programs [file join $::env(APPDATA) Microsoft Windows "Start Menu" Programs]
    set desktop [file nativename [file join $profile OneDrive Desktop rova.lnk]]
    test window {the window names the user's Windows folders, the redirected Desktop} -body {
        list [wm title .] [.body.desktopPath cget -text] [.body.menuPath cget -text]
    } -result [list "rova installation" $desktop [file nativename [file join $programs rova.lnk]]]

    test console {Tk's console is hidden, as at every start} -body {
        console eval {wm state .}
    } -result withdrawn

    test install {Install writes the chosen shortcuts and lists them} -body {
        .body.buttons.install invoke
        .body.report get 1.0 end-1c
    } -result [join [list Shortcuts: "Desktop shortcut: $desktop" \
        "Applications menu entry: [file nativename [file join $programs rova.lnk]]"] \n]
}
after 0 {checks; finishScenario}
