# Run by: service-panel
test slow-identify {with a slow instrument the panel shows the reply to its own command, never another's} -body {
    waitFor {[.header.state cget -text] eq "Connected" && [rova::dashboard::readings taken] > 2}
    rova::service::openWindow
    rova::service::unlock 4711
    watchStatus
    set shown {}
    foreach {code parameters echoed} {73 "" 49  69 "de ad" 45  73 "" 49  69 "01 02 03" 45} {
        set rova::service::code $code
        set rova::service::parameters $parameters
        rova::service::send
        waitFor {[string match "Reply to command *" $rova::service::status]} 5
        lappend shown [lrange [.service.work.reply get 1.0 1.end] 1 3]
    }
    list [lsearch -all -inline -glob $::statuses "*77*"] \
        [llength [lsearch -all -glob $::statuses "Waiting for the reply to command *"]] $shown \
        [expr {[rova::dashboard::readings taken] > 4}]
} -result {{} 4 {{49 00 01} {45 00 de} {49 00 01} {45 00 01}} 1}

# The pre-filled 77, the measure command, is replaced by what is typed.
test typed-code {after unlocking, typing a code replaces the pre-filled one} -constraints xdotool -body {
    destroy .service
    set rova::service::code 77
    rova::service::openWindow
    # The keyboard reaches the PIN field once the window manager has
    # shown the panel; keys typed before go to the dashboard.
    waitFor {[focus] eq ".service.lock.pin"} 10
    exec xdotool type --delay 50 4711
    exec xdotool key Return
    waitFor {[focus] eq ".service.work.code"} 10
    exec xdotool type --delay 50 73
    # Typed over the pre-filled code it is 73; added to it, never.
    waitFor {$rova::service::code eq "73"} 10
    list [focus] $rova::service::code [.service.work.code index insert]
} -result {.service.work.code 73 2}

test beside-chart {the panel opens beside the chart, not over it} -body {
    destroy .service
    rova::settings::put geometry {}
    rova::service::openWindow
    # Where the window manager has put it, once it has.
    waitFor {[winfo ismapped .service] && [winfo rootx .service] > 0} 10
    overlaps [frame .service] [frame .chart]
} -result 0

test locked-looks-locked {a locked field is drawn as locked, unlike one that may be typed in} -body {
    rova::dashboard::showSettings
    update
    set locked [.settings.body.eservicePin instate disabled]
    set colours [lmap state {disabled !disabled} { ttk::style lookup TEntry -fieldbackground $state }]
    destroy .settings
    list $locked [expr {[lindex $colours 0] ne [lindex $colours 1]}]
} -result {1 1}

test open-folder {File > Open recordings folder hands the folder, made, to the desktop's file manager} -body {
    set folder [rova::recording::folder]
    file delete -force $folder
    .menu.file invoke [.menu.file index "Open recordings folder"]
    list [waitFor {[file exists ../opened.txt]} 5] $rova::dashboard::fullMessage \
        [string trim [readFile ../opened.txt]] [file isdirectory $folder]
} -result [list 1 {} [file join $::env(XDG_DATA_HOME) rova recordings] 1]

test folders-shown {Settings and About name the folders in use} -body {
    rova::dashboard::showSettings
    set shown [.settings.body.folders cget -text]
    destroy .settings
    set expected [list "Recordings: [rova::recording::folder]" \
        "rova.log and the status file: [file join $::env(XDG_DATA_HOME) rova]" \
        "Settings: [file join $::env(XDG_CONFIG_HOME) rova settings]"]
    list [expr {$shown eq [join [lrange $expected 0 1] \n]}] [string match "*\n[join $expected \n]" [rova::help::aboutText]]
} -result {1 1}

# Each window's letters, and each menu's, are its own.
proc underlined {window} {
    set letters {}
    foreach widget [rova::common::family $window] {
        if {[winfo class $widget] ni {TButton TCheckbutton TRadiobutton}} continue
        set at [$widget cget -underline]
        lappend letters [expr {$at < 0 ? "none: $widget" : [string tolower [string index [$widget cget -text] $at]]}]
    }
    return $letters
}
proc unique {letters} { expr {[llength [lsort -unique $letters]] == [llength $letters]} }

test every-mnemonic {every menu entry and button of every window has an underlined letter of its own} -body {
    rova::survey::openWindow
    rova::terrain::openWindow
    rova::dashboard::showSettings
    rova::service::askPin "Tk console" {}
    set faults {}
    foreach menu {.menu.file .menu.instrument .menu.view .menu.help} {
        set letters {}
        for {set i 0} {$i <= [$menu index end]} {incr i} {
            if {[$menu type $i] eq "separator"} continue
            set at [$menu entrycget $i -underline]
            lappend letters [expr {$at < 0 ? "none: [$menu entrycget $i -label]" : [string tolower [string index [$menu entrycget $i -label] $at]]}]
        }
        if {[lsearch -glob $letters none*] >= 0 || ![unique $letters]} { lappend faults $menu $letters }
    }
    foreach window {. .service .survey .terrain .settings .pinCheck} {
        set letters [underlined $window]
        if {[lsearch -glob $letters none*] >= 0 || ![unique $letters] || [llength $letters] == 0} {
            lappend faults $window $letters
        }
    }
    destroy .pinCheck .settings .survey .terrain
    set faults
} -result {}

test alt-pause {Alt+U pauses and resumes, as the button's underlined letter says} -body {
    focus -force .
    event generate . <Alt-Key-u>
    set paused [rova::dashboard::readings paused]
    event generate . <Alt-Key-u>
    list $paused [rova::dashboard::readings paused] [string index [.controls.pause cget -text] [.controls.pause cget -underline]]
} -result {1 0 u}
