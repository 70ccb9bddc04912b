# Run by: installation-window
@HELPERS@
@CHECKS@
CryptSource ../tcl/shipped_rovaInstall.itcl
# rova calls install_gui once this script is done; the checks run
# once its event loop runs.
proc checks {} {
    set home @HOME@
    set expected [dict create \
        desktop [file join $home Schreibtisch rova.desktop] \
        menu [file join $home .local share applications rova.desktop] \
        autostart [file join $home .config autostart rova.desktop]]

    test window {the window names the program and where each shortcut goes} -body {
        list [wm title .] [.body.program cget -text] [.body.desktopPath cget -text] \
            [.body.menuPath cget -text] [.body.autostartPath cget -text]
    } -result [list "rova installation" "Program: $::argv0" {*}[dict values $expected]]

    test console {started from a terminal, the window hides Tk's console} -body {
        list $::tcl_interactive [console eval {wm state .}]
    } -result {0 withdrawn}

    test defaults {desktop and menu are chosen, the automatic start is not} -body {
        list $rova::install::wanted(desktop) $rova::install::wanted(menu) \
            $rova::install::wanted(autostart)
    } -result {1 1 0}

    test install {Install writes the chosen shortcuts and lists them} -body {
        .body.autostart invoke
        .body.buttons.install invoke
        list [.body.report get 1.0 end-1c] [entryProblems $expected]
    } -result [list [join [list Shortcuts: \
        "Desktop shortcut: [dict get $expected desktop]" \
        "Applications menu entry: [dict get $expected menu]" \
        "Start automatically at login: [dict get $expected autostart]"] \n] {}]

    test reinstall {installing again replaces the shortcuts} -body {
        writeFile [dict get $expected menu] "stale"
        .body.buttons.install invoke
        entryProblems $expected
    } -result {}

    test nothing-chosen {with nothing chosen nothing is written} -body {
        foreach kind {desktop menu autostart} { set rova::install::wanted($kind) 0 }
        .body.buttons.install invoke
        .body.report get 1.0 end-1c
    } -result "Shortcuts:\nNothing chosen, nothing written."

    test mnemonics {every button and box has a letter of its own; Alt and it press it} -body {
        set widgets {.body.desktop .body.menu .body.autostart .body.buttons.install .body.buttons.close}
        set letters [lmap widget $widgets {
            string tolower [string index [$widget cget -text] [$widget cget -underline]]
        }]
        focus -force .body.buttons.install
        update
        event generate .body.buttons.install <Alt-Key-[lindex $letters 0]>
        list [llength [lsort -unique [lsearch -all -inline -regexp $letters {^[a-z]$}]]] \
            $rova::install::wanted(desktop)
    } -result {5 1}
}
# Escape closes the window, and so ends rova.
after 0 {checks; finishScenario {focus -force .body; update; event generate .body <Escape>}}

