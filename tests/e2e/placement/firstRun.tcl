# Run by: placement
test focus {each window gives its first field the keyboard} -body {
    lmap open {rova::service::openWindow rova::dashboard::showSettings rova::survey::openWindow
               rova::terrain::openWindow} {
        $open
        update
        pass 200
        focus
    }
} -result {.service.work.code .settings.body.eoperator .survey.top.refresh .terrain.controls.min}

test beside-readings {no window opened the first time covers the readings, and all are on the screen} -body {
    rova::help::guide
    update
    pass 300
    lmap window {.service .settings .survey .terrain .guide} {
        set covers [overlaps [frame $window] [readings]]
        set onScreen [inside [frame $window] [screen]]
        if {!$covers && $onScreen} continue
        list $window [frame $window] covers-readings $covers on-screen $onScreen
    }
} -result {}

test close-keys {Escape and Ctrl+W close every secondary window} -body {
    set keys {.service <Escape> .settings <Escape> .survey <Control-w> .terrain <Control-w> .guide <Escape>}
    foreach {window key} $keys {
        focus -force $window
        event generate [focus] $key
        update
    }
    rova::dashboard::showConsole
    console eval {focus -force .console; update; event generate .console <Control-w>}
    update
    list [lmap {window key} $keys { if {[winfo exists $window]} { set window } else continue }] \
        [console eval {wm state .}] [dict exists [rova::settings::get geometry] console]
} -result {{} withdrawn 1}

test mnemonic {Alt+S saves the settings, as the underlined S says} -body {
    rova::dashboard::showSettings
    update
    set rova::settingsWindow::form(operator) "Kim Lee"
    event generate [focus] <Alt-Key-s>
    update
    list [winfo exists .settings] [rova::settings::get operator]
} -result {0 {Kim Lee}}

test minimum-size {the dashboard is no smaller than the size at which its buttons are whole} -body {
    wm geometry . 480x380
    update
    pass 300
    set window [frame .]
    set cut [lmap widget {.controls.pause .controls.record .controls.export .controls.status .values.current} {
        if {[inside [frame $widget] $window]} continue
        list $widget [frame $widget]
    }]
    lassign [wm minsize .] least lowest
    list $cut [expr {[winfo width .] >= $least && [winfo height .] >= $lowest}] \
        [expr {$least > 480 || $lowest > 380}]
} -result {{} 1 1}

# Through the real pointer and keyboard (xdotool): File > Export
# readings..., the file dialog cancelled with Escape, then Alt+I. The
# dialog runs an event loop of its own, inside the one this test waits
# in; each input goes once the one before has shown: the File menu
# posted, the dialog up with the keyboard, the dialog gone again.
test menu-mnemonic {Alt+I opens the Instrument menu, after the export dialog too} -constraints xdotool -body {
    focus -force .
    inputsWhen [list \
        {[focus] ne ""} [list mousemove [expr {[winfo rootx .] + 20}] [expr {[winfo rooty .] - 12}] click 1] \
        {[winfo exists .#menu.#menu#file] && [winfo ismapped .#menu.#menu#file]} {key Down Return} \
        {[winfo exists .__tk_filedialog] && [winfo ismapped .__tk_filedialog]
         && [string match .__tk_filedialog* [focus]]} {key Escape} \
        {[winfo exists .__tk_filedialog] && ![winfo ismapped .__tk_filedialog]
         && [focus] ne "" && ![string match .__tk_filedialog* [focus]]} {key alt+i}]
    set posted [waitFor {[string match *instrument [focus]]} 30]
    exec -ignorestderr xdotool key Escape
    waitFor {![winfo ismapped .#menu.#menu#instrument]} 10
    list $posted [winfo exists .__tk_filedialog] [wm state .__tk_filedialog]
} -result {1 1 withdrawn}

test kept {the places and sizes are kept when rova is quit} -body {
    wm geometry . 820x640+60+40
    rova::survey::openWindow
    wm geometry .survey 520x360+300+380
    update
    pass 300
    set ::places [list [wm geometry .] [wm geometry .survey]]
    quitKeepingRova
    set kept [rova::settings::get geometry]
    list [dict get $kept dashboard] [dict get $kept survey] [rova::settings::get windows]
} -result [list 820x640+60+40 520x360+300+380 survey]
