# Run by: installed-menu-entry
CryptSource ../tcl/shipped_rovaInstall.itcl
proc checks {} {
    set rova::install::wanted(autostart) 1
    set common [file join [string map {\\ /} $::env(ProgramData)] Microsoft Windows "Start Menu" Programs]
    set programs [file join $::env(APPDATA) Microsoft Windows "Start Menu" Programs]
    set startup [file join $programs StartUp]
    test install {the menu entry is the installer's; the automatic start goes to Startup} -body {
        .body.buttons.install invoke
        lrange [split [.body.report get 1.0 end-1c] \n] 2 end
    } -result [list \
        "Applications menu entry: in the Start menu of all users already ([file nativename [file join $common rova.lnk]]); the user's own ([file nativename [file join $programs rova.lnk]]) removed" \
        "Start automatically at login: [file nativename [file join $startup rova.lnk]]"]
}
after 0 {checks; finishScenario}
