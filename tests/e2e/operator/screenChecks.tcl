# Run by: small-screen
# Every toplevel of the application and Tk's console, as x y width height.
proc frames {} {
    set frames {}
    foreach window [list . {*}[winfo children .]] {
        if {[winfo toplevel $window] ne $window || [winfo class $window] eq "Menu"
            || ![winfo ismapped $window]} continue
        dict set frames $window [list [winfo rootx $window] [winfo rooty $window] \
            [winfo width $window] [winfo height $window]]
    }
    dict set frames console [console eval {list [winfo rootx .] [winfo rooty .] [winfo width .] [winfo height .]}]
    return $frames
}

# The message label is as wide as the room beside the buttons; the
# text wraps to it, again when the window is resized, so that all of it
# (the count first) is read, and the window never grows for it.
test long-message {a long message is shown whole, wrapped to the label's width; the window keeps its size} -body {
    set long "Exported 1200 readings to /[string repeat very-long-folder-name/ 12]rova-readings.csv"
    update
    set before [list [winfo width .] [winfo reqwidth .]]
    rova::dashboard::say $long
    update
    set narrow [list [.controls.message cget -wraplength] [winfo width .controls.message]]
    wm geometry . [expr {[winfo width .] + 200}]x[winfo height .]
    update
    set wider [.controls.message cget -wraplength]
    wm geometry . [lindex $before 0]x[winfo height .]
    update
    lassign $narrow wrap width
    set height [winfo reqheight .controls.message]
    set after [list [winfo width .] [winfo reqwidth .]]
    list [.controls.message cget -text] [failedChecks [list \
        wrapped-to-label [expr {$wrap <= $width && $wrap > 100}] $narrow \
        rewrapped-wider [expr {$wider > $wrap}] [list $wider $wrap] \
        several-lines [expr {$height > 2 * [font metrics TkDefaultFont -linespace]}] $height \
        kept-whole [expr {$rova::dashboard::fullMessage eq $long}] $rova::dashboard::fullMessage \
        window-kept [expr {$after eq $before}] [list $after $before]]]
} -result [list "Exported 1200 readings to /[string repeat very-long-folder-name/ 12]rova-readings.csv" {}]

test error-message {an error stands out with the time it came, and goes whole to rova.log} -body {
    rova::dashboard::say "Cannot export to /nowhere/x.csv: permission denied" error
    set error [.controls.message cget -style]
    set shown [.controls.message cget -text]
    rova::dashboard::say "Exported 3 readings"
    list $error [regexp {^\d\d:\d\d:\d\d  Cannot export to /nowhere/x.csv: permission denied$} $shown] \
        [.controls.message cget -style] \
        [regexp {\d\d:\d\d:\d\d\.\d{3}\S* Cannot export to /nowhere/x.csv: permission denied\n} \
            [readFile [rova::failure::logPath]]]
} -result {Error.TLabel 1 TLabel 1}

test on-screen {on a 1024x768 screen every window lies within it} -body {
    rova::service::openWindow
    rova::survey::openWindow
    rova::terrain::openWindow
    rova::dashboard::showSettings
    rova::help::guide
    rova::dashboard::showConsole
    update
    pass 300
    set outside {}
    set width [winfo screenwidth .]
    set height [winfo screenheight .]
    dict for {window frame} [frames] {
        lassign $frame x y w h
        if {$x < 0 || $y < 0 || $x + $w > $width || $y + $h > $height} {
            lappend outside $window $frame
        }
    }
    list $width $height [dict size [frames]] $outside
} -result {1024 768 7 {}}

test not-stacked {windows opened one after another do not lie at one spot} -body {
    set corners [lmap window {.service .survey .terrain .settings .guide} {
        list [winfo rootx $window] [winfo rooty $window]
    }]
    llength [lsort -unique $corners]
} -result 5

test accelerators {the menus show the shortcuts, and they work in every window} -body {
    set shown [lmap command {export toggleRecording togglePause showSettings quit} {
        lassign $rova::dashboard::entries(rova::dashboard::$command) menu index
        $menu entrycget $index -accelerator
    }]
    # Each window's Ctrl+P toggles pausing: paused after it, or not.
    set failed {}
    foreach {window paused} {.service 1 .survey 0 .settings 1} {
        focus -force $window
        event generate $window <Control-p>
        if {[rova::dashboard::readings paused] != $paused} { lappend failed [list $window [rova::dashboard::readings paused]] }
    }
    console eval {focus -force .console; update; event generate .console <Control-p>}
    if {[rova::dashboard::readings paused]} { lappend failed [list .console 1] }
    list $shown [.menu.view entrycget "Tk console" -accelerator] $failed
} -result {{Ctrl+S Ctrl+R Ctrl+P Ctrl+, Ctrl+Q} F12 {}}

proc headings {tag} {
    lmap {from to} [.guide.text tag ranges $tag] { string trim [.guide.text get $from $to] }
}

test help {the Help menu has the operator guide and About rova with the version and the instrument} -body {
    waitFor {[state] eq "Connected"}
    list [.menu.help entrycget 0 -label] [.menu.help entrycget 1 -label] \
        [regexp {^rova \d+\.\d+\.\d+\nInstrument: RM-4, firmware 1\.0\.0, serial RM4-000001\nRecordings: \S+recordings\nrova.log and the status file: \S+rova\nSettings: \S+settings$} \
            [rova::help::aboutText]]
} -result {{Operator guide} {About rova} 1}

# The guide is for daily use first; its Markdown is not shown as such.
test guide-formatted {the guide shows headings, lists and tables as text, installation at its end} -body {
    set text [.guide.text get 1.0 end]
    set h2 [headings h2]
    list [headings h1] [lindex $h2 0] [lindex $h2 end] \
        [regexp -all -inline -line {^#.*|^\|.*|.*\*\*.*|.*!\[.*|.*\]\(.*} $text] \
        [lmap line {{^lamp +text +meaning$} {^green +Connected +the instrument answers} "^\u2022  In rova auto, rova tries again"} {
            if {[regexp -line $line $text]} continue
            set line
        }]
} -result {{{Operating rova}} {Starting rova} {Installing rova} {} {}}

# The pictures come from data/images beside the guide, as the build
# stages them.
test guide-pictures {the guide shows each picture that stands on a line of its own, made to fit, with its caption} -body {
    set guide [readFile [rova::help::guidePath]]
    set lines [regexp -all -inline -line {^!\[[^\]]*\]\([^)]+\)$} $guide]
    set images [.guide.text image names]
    set captions [lmap line $lines { regexp -inline {[^\[\]!]+(?=\])} $line }]
    set text [.guide.text get 1.0 end]
    list [llength $lines] [expr {[llength $images] == [llength $lines]}] \
        [llength [lsearch -all -not -exact [lmap image $images { expr {[image width $image] <= [rova::common::scaled 640]} }] 1]] \
        [llength [lmap caption $captions { if {[string first "\n[lindex $caption 0]\n" $text] >= 0} continue; set caption }]] \
        [string first "(picture:" $text]
} -result {6 1 0 0 -1}

# Tk's own message box (not the Windows one) can be pressed from here.
# Errors that come while a box is up wait for it to close.
test background-errors {one box at a time, each error once, repeats only logged} -constraints unix -body {
    set ::boxes {}
    proc press {} {
        if {[winfo exists .__tk__messagebox]} {
            lappend ::boxes [.__tk__messagebox.msg cget -text]
            .__tk__messagebox.ok invoke
        }
        after 200 press
    }
    press
    foreach i {1 2 3} { after 0 {error "sample went wrong"} }
    after 0 {error "chart went wrong"}
    pass 1500
    after 0 {error "sample went wrong"}
    pass 800
    set log [readFile [rova::failure::logPath]]
    list $::boxes [regexp -all {background error} $log] [regexp -all {\(rova \d+\.\d+\.\d+\)} $log] \
        [string match "*sample went wrong\n    while executing*" $log] [rova::failure::count] \
        [file dirname [rova::failure::logPath]]
} -result [list {{sample went wrong} {chart went wrong}} 5 5 1 5 [file join $::env(XDG_DATA_HOME) rova]]

# The previous test's press goes on pressing and listing the boxes.
test background-errors-numbers {an error that repeats with other numbers in it is shown once} -constraints unix -body {
    set ::boxes {}
    foreach i {17 18 19} { after 0 [list error "no reading at sample $i"] }
    pass 1500
    list $::boxes [rova::failure::count]
} -result {{{no reading at sample 17}} 8}

test csv-offset {recorded times are ISO 8601 with the offset from UTC} -body {
    set ms [clock milliseconds]
    set stamp [rova::common::timestamp $ms]
    set offset [clock format [expr {$ms / 1000}] -format %z]
    list [regexp {^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d$} $stamp] \
        [expr {[string range $stamp end-5 end] eq "[string range $offset 0 2]:[string range $offset 3 4]"}] \
        [rova::common::timestamp 1797820497151]
} -result {1 1 2026-12-21T02:34:57.151+00:00}
