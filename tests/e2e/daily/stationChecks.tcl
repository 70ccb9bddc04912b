# Run by: station
proc state {} { .header.state cget -text }
proc statusFile {} {
    set values {}
    foreach line [split [string trim [readFile [rova::monitor::path]]] \n] {
        regexp {^([^=]+)=(.*)$} $line -> name value
        dict set values $name $value
    }
    return $values
}

test machine-settings {the machine's values are defaults; what it locks the user cannot change} -body {
    set problem $rova::settings::problem
    rova::dashboard::showSettings
    set shown [list [.settings.body.lsampleMs cget -text] [.settings.body.esampleMs instate disabled] \
        [.settings.body.ecsvSeparator.comma instate disabled] [.settings.body.echartSeconds instate disabled]]
    set rova::settingsWindow::form(csvSeparator) comma
    set rova::settingsWindow::form(sampleMs) 250
    .settings.body.buttons.save invoke
    list [rova::settings::get chartSeconds] [rova::settings::get csvSeparator] \
        [rova::settings::get sampleMs] [rova::dashboard::readings interval] $shown [winfo exists .settings] \
        [string match "In *settings: terrainGamma \"9\" must be from 0.1 to 5.0; locked names no setting \"recorddir\"." $problem]
} -result {30 semicolon 500 500 {{Sample every (ms) (set by IT):} 1 1 0} 0 1}

# Each machine file is read as the only one, and the user's file (which
# sets chartSeconds 30, csvSeparator comma and sampleMs 300) tries to
# change what it locks. A `locked` entry that cannot be read locks every
# setting the file sets, the names it can still read too; a bad value
# is named, its default applies, and its lock holds.
proc withMachineFile {text body} {
    set machine [rova::settings::machinePath]
    set kept [readFile $machine]
    writeFile $machine $text
    try {
        rova::settings::restore
        uplevel 1 $body
    } finally {
        writeFile $machine $kept
        rova::settings::restore
    }
}
# The settings among `keys` that are locked.
proc lockedOf {keys} { lmap key $keys { if {[rova::settings::isLocked $key]} { set key } else continue } }

test machine-fail-closed {what the machine's file cannot say clearly still locks} -body {
    lmap {text keys} [list \
        "chartSeconds 90\nlocked \"\{sampleMs\""        {chartSeconds sampleMs csvSeparator} \
        "chartSeconds 90\nlocked \{sampleMs recordDir\n"  {chartSeconds sampleMs recordDir csvSeparator} \
        "locked sampleMs\nlocked {chartSeconds}\n"        {chartSeconds sampleMs csvSeparator} \
        "sampleMs fast\nchartSeconds 99999\nlocked {sampleMs chartSeconds}\n" {chartSeconds sampleMs csvSeparator} \
        "recordDir [string repeat x 1500]\nlocked recordDir\n" {recordDir sampleMs} \
        "chartSeconds 90\n\{locked\} \{sampleMs\}\n"   {chartSeconds sampleMs csvSeparator} \
        "\"locked\" \{sampleMs chartSeconds\}\n"       {chartSeconds sampleMs csvSeparator} \
    ] {
        withMachineFile $text {
            list [lockedOf $keys] [rova::settings::get chartSeconds] [rova::settings::get sampleMs] \
                [regexp {cannot be read, so every setting this file sets is locked|must be a whole number|must be from|must be at most} \
                    $rova::settings::problem]
        }
    }
} -result [list {{chartSeconds sampleMs} 90 500 1} {{chartSeconds sampleMs recordDir} 90 500 1} \
               {{chartSeconds sampleMs} 60 500 0} {{chartSeconds sampleMs} 60 500 1} {recordDir 30 300 1} \
               {sampleMs 30 500 0} {{chartSeconds sampleMs} 60 500 0}]

# A file that is there but cannot be read at all (here no regular file).
test machine-unreadable {a machine file rova cannot read locks every setting at rova's default} -body {
    set machine [rova::settings::machinePath]
    set kept [readFile $machine]
    file delete $machine
    file mkdir $machine
    try {
        rova::settings::restore
        list [lockedOf {chartSeconds sampleMs csvSeparator operator}] [rova::settings::get chartSeconds] \
            [string match "Machine settings left out: * is not a regular file (it is a directory)*; so every setting is locked at rova's default.*" \
                 $rova::settings::problem]
    } finally {
        file delete -force $machine
        writeFile $machine $kept
        rova::settings::restore
    }
} -result {{chartSeconds sampleMs csvSeparator operator} 60 1}

# Nor is one that cannot even be looked at (as in a folder the user may
# not enter; here a link that leads to itself) taken for no file.
testConstraint linkLoop $::LINUX
test machine-not-looked-at {a machine file that cannot be looked at locks every setting} -constraints linkLoop -body {
    set machine [rova::settings::machinePath]
    set kept [readFile $machine]
    file delete $machine
    exec ln -s [file tail $machine] $machine
    try {
        rova::settings::restore
        list [lockedOf {chartSeconds sampleMs operator}] [rova::settings::get sampleMs] \
            [string match "Machine settings left out: *symbolic links*; so every setting is locked at rova's default.*" \
                 $rova::settings::problem]
    } finally {
        file delete $machine
        writeFile $machine $kept
        rova::settings::restore
    }
} -result {{chartSeconds sampleMs operator} 500 1}

test machine-bad-values-named {a wrong type, an unknown name and an oversized value are named} -body {
    withMachineFile "sampleMs fast\nsampel 3\nrecordDir [string repeat x 1500]\nlocked {sampleMs recordDir}\n" {
        list [string match {*sampleMs "fast" must be a whole number from 100 to 60000*} $rova::settings::problem] \
            [string match {*the line "sampel 3" names no setting*} $rova::settings::problem] \
            [string match {*recordDir "x*" must be at most 1000 characters*} $rova::settings::problem] \
            [rova::settings::get sampleMs] [rova::settings::get recordDir] [lockedOf {sampleMs recordDir}]
    }
} -result {1 1 1 500 {} {sampleMs recordDir}}

# The Windows build's policy: the test's Wine prefix is its own, and
# rova runs there with an administrator's rights, so the checks write
# HKEY_LOCAL_MACHINE themselves. Its values win over the file's, and
# its locks join the file's.
testConstraint policy [expr {!$::LINUX}]
proc withPolicy {values body} {
    package require registry
    set key $rova::machine::policyKey
    foreach {name type data} $values { registry set $key $name $data $type }
    try {
        rova::settings::restore
        uplevel 1 $body
    } finally {
        registry delete $key
        rova::settings::restore
    }
}
# As the registry's own names, those in its `locked` count in any case.
test machine-policy {a policy under HKEY_LOCAL_MACHINE sets and locks settings} -constraints policy -body {
    withPolicy {recordDir sz {C:\station} chartSeconds dword 90 sampleMs sz 800
                csvBom binary abc sampel dword 3 locked sz {recordDir CHARTSECONDS}} {
        list [rova::settings::get recordDir] [rova::settings::get chartSeconds] [rova::settings::get sampleMs] \
            [lockedOf {recordDir chartSeconds sampleMs csvSeparator terrainMin}] \
            [string match {*In HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\*\\rova: csvBom is a REG_BINARY value, where a number belongs; "sampel" is no setting.} \
                 $rova::settings::problem]
    }
} -result {{C:\station} 90 800 {recordDir chartSeconds sampleMs csvSeparator} 1}
test machine-policy-fail-closed {a policy's locked that cannot be read locks all the policy sets} -constraints policy -body {
    lmap locked [list "\{recordDir" 7] type {sz dword} {
        withPolicy [list terrainMin sz 5 terrainMax dword 6000 locked $type $locked] {
            list [lockedOf {recordDir terrainMin terrainMax chartSeconds}] \
                [regexp {so every setting the policy sets is locked} $rova::settings::problem]
        }
    }
} -result {{{recordDir terrainMin terrainMax} 1} {{terrainMin terrainMax} 1}}

test machine-policy-live {a change of the policy is in force within seconds} -constraints policy -body {
    set key $rova::machine::policyKey
    registry set $key sampleMs 1200 dword
    registry set $key locked sampleMs sz
    set applied [waitFor {[rova::dashboard::readings interval] == 1200} 30]
    registry delete $key
    list $applied [waitFor {[rova::dashboard::readings interval] == 500} 30]
} -result {1 1}

test save-own-values {Save writes only what the user set, so a default IT changes later reaches them} -body {
    withMachineFile "terrainMax 3000\n" {
        rova::dashboard::showSettings
        set rova::settingsWindow::form(terrainMin) 10
        .settings.body.buttons.save invoke
        set saved [lsort [lmap line [split [string trim [readFile [rova::settings::path]]] \n] {
            lindex $line 0
        }]]
        writeFile [rova::settings::machinePath] "terrainMax 4000\n"
        rova::settings::restore
        list [lsearch -all -inline -not $saved geometry] [rova::settings::get terrainMax] \
            [rova::settings::get terrainMin]
    }
} -result {{chartSeconds csvSeparator sampleMs terrainMin} 4000 10}

# rova reads the machine's settings again every two seconds. While IT
# has the console locked off, neither F12's command nor the one a right
# PIN calls opens it.
test machine-live {a change of the machine's file is in force within seconds, and logged} -body {
    set machine [rova::settings::machinePath]
    set kept [readFile $machine]
    writeFile $machine "sampleMs 1000\nconsole 0\nlocked {sampleMs console}\n"
    set applied [waitFor {[rova::dashboard::readings interval] == 1000} 30]
    rova::dashboard::showConsole
    rova::dashboard::openConsole
    set console [list [console eval {wm state .}] $rova::dashboard::fullMessage]
    # With a service PIN, F12 asks for none.
    rova::settings::put servicePin [rova::pin::hash 4711]
    rova::dashboard::showConsole
    lappend console [winfo exists .pinCheck] [console eval {wm state .}]
    rova::settings::put servicePin ""
    set log [readFile [rova::failure::logPath]]
    writeFile $machine $kept
    set back [waitFor {[rova::dashboard::readings interval] == 500 && [rova::settings::isLocked csvSeparator]} 30]
    list $applied $back $console [rova::settings::get csvSeparator] \
        [regexp {settings: the machine's settings changed: sampleMs 500 -> 1000;[^\n]* console 1 -> 0; locked now: console; no longer locked: csvSeparator} $log]
} -result {1 1 {withdrawn {IT has turned the Tk console off on this computer.} 0 withdrawn} semicolon 1}

# IT copies the operator from a user's file: enciphered, as rova keeps
# it. (The user's file, which names every setting, is away meanwhile.)
test machine-operator {the machine's operator is deciphered as the user's is} -body {
    set kept [dict create]
    foreach path [list [rova::settings::machinePath] [rova::settings::path]] {
        dict set kept $path [readFile $path]
        file delete $path
    }
    set f [open [rova::settings::machinePath] w]
    puts $f [list operator [rova::settings::encode "Station 4"]]
    close $f
    rova::settings::restore
    set found [list [rova::settings::get operator] $rova::settings::problem]
    dict for {path text} $kept {
        set f [open $path w]
        puts -nonewline $f $text
        close $f
    }
    rova::settings::restore
    set found
} -result {{Station 4} {}}

test csv-semicolon {with the semicolon, numbers have a decimal comma; the mark is written when asked for} -body {
    waitFor {[llength [rova::dashboard::readings samples]] >= 2}
    set path [file join [rova::recording::folder] plain.csv]
    rova::dashboard::readings exportCsv $path 2
    set plain [split [string trim [readFile $path]] \n]
    rova::dashboard::showSettings
    set rova::settingsWindow::form(csvBom) 1
    .settings.body.buttons.save invoke
    set marked [file join [rova::recording::folder] marked.csv]
    rova::dashboard::readings exportCsv $marked 2
    set f [open $marked rb]
    set start [read $f 8]
    close $f
    list [lindex $plain 0] \
        [regexp {^[^;,]+;\d+;\d+,\d\d;\d+,\d\d;\d+,\d{3};\d+,\d{3}$} [lindex $plain 1]] \
        [string range $start 0 2] [string range $start 3 end]
} -result [list "time;instrument_ms;temperature_C;pressure_kPa;voltage_V;current_mA" 1 \
               "\xef\xbb\xbf" "time;"]

test chart-clock {the time axis shows seconds before now, or clock times when set} -body {
    set labels {.chart itemcget}
    set relative [lmap item [.chart find withtag time] { .chart itemcget $item -text }]
    rova::dashboard::showSettings
    set rova::settingsWindow::form(chartClock) 1
    .settings.body.buttons.save invoke
    set clock [lmap item [.chart find withtag time] { .chart itemcget $item -text }]
    list [lindex $relative 0] [llength [lsearch -all -not -regexp $relative {^(now|-\d+ s)$}]] \
        [expr {[llength $clock] >= 3}] [llength [lsearch -all -not -regexp $clock {^\d\d:\d\d(:\d\d)?$}]]
} -result {now 0 1 0}

# The label of the menu entry that runs `command`.
proc menuLabel {command} {
    lassign $rova::dashboard::entries($command) menu index
    $menu entrycget $index -label
}

# The file dialog is modal; a stand-in answers it with the name proposed.
test export-name {export proposes a new name each time; menu and buttons name each action alike} -body {
    rename ::tk_getSaveFile ::realSaveFile
    proc ::tk_getSaveFile {args} {
        set ::proposed [dict get $args -initialfile]
        return [file join [dict get $args -initialdir] $::proposed]
    }
    rova::dashboard::export
    rename ::tk_getSaveFile {}
    rename ::realSaveFile ::tk_getSaveFile
    set exportLabels [list [menuLabel rova::dashboard::export] [.controls.export cget -text]]
    set recordLabels [list [menuLabel rova::dashboard::toggleRecording] [.controls.record cget -text]]
    failedChecks [list \
        name-proposed [regexp {^rova-\d{8}-\d{6}\.csv$} $::proposed] $::proposed \
        exported-said [string match "Exported * readings to *$::proposed" $rova::dashboard::fullMessage] \
            $rova::dashboard::fullMessage \
        export-labels [string equal {*}$exportLabels] $exportLabels \
        record-labels [string equal {*}$recordLabels] $recordLabels]
} -result {}

test settings-all-named {every bad value of the window is named at once} -body {
    rova::dashboard::showSettings
    set rova::settingsWindow::form(chartSeconds) 5
    set rova::settingsWindow::form(terrainGamma) 0
    .settings.body.buttons.save invoke
    set said [.settings.body.problem cget -text]
    destroy .settings
    set said
} -result "Chart span (s) must be from 10 to 3600.\nTerrain gamma must be from 0.1 to 5.0."

test status-file {the status file says how the station stands, and is replaced whole} -body {
    set rova::monitor::periodMs 200
    rova::monitor::start
    waitFor {[state] eq "Connected"}
    rova::dashboard::say "Cannot export to /nowhere: permission denied" error
    pass 500
    set status [statusFile]
    set lastSample [dict get $status lastSample]
    list [dict get $status connection] [dict get $status recording] [failedChecks [list \
        instrument [string match "RM-4, firmware *" [dict get $status instrument]] [dict get $status instrument] \
        last-sample-now [expr {abs([clock scan [string range $lastSample 0 18] -format %Y-%m-%dT%H:%M:%S] - [clock seconds]) < 5}] \
            $lastSample \
        last-error [string match "*Cannot export to /nowhere: permission denied" [dict get $status lastError]] \
            [dict get $status lastError] \
        replaced-whole [expr {![file exists [rova::monitor::path].new]}] [rova::monitor::path].new]] [dict get $status pid]
} -result [list connected off {} [pid]]

test status-file-unwritten {a status file that cannot be written is said in rova.log, once} -body {
    file mkdir [rova::monitor::path].new
    pass 700
    file delete [rova::monitor::path].new
    regexp -all {status\.new is a folder, not a file: rova leaves it alone} [readFile [rova::failure::logPath]]
} -result 1

test connection-logged-once {each connection is one line on standard output and in rova.log} -body {
    # Standard output is Tk's console on Linux, the process's on Windows.
    flush stdout
    set said "[console eval {.console get 1.0 end}]\n[readFile ../stdout.txt]"
    list [regexp -all -line {^rova: instrument connected} $said] \
        [regexp -all -line {instrument connected: RM-4} [readFile [rova::failure::logPath]]]
} -result {1 1}
test log-capped {rova.log is capped: it becomes rova.log.1 and a new one begins} -body {
    set rova::failure::logLimit 4000
    for {set i 0} {$i < 200} {incr i} { rova::failure::log "line $i of the cap test" }
    set log [rova::failure::logPath]
    failedChecks [list \
        log-capped [expr {[file size $log] <= 4000 + 80}] [file size $log] \
        first-full [expr {[file size $log.1] >= 4000}] [file size $log.1] \
        last-line-kept [string match "*line 199 of the cap test\n" [readFile $log]] [string range [readFile $log] end-80 end] \
        no-second [expr {![file exists $log.2]}] $log.2]
} -result {}

