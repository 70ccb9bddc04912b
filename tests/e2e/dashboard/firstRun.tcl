# Run by: dashboard
testConstraint terrainTile [expr {@TERRAIN@ && [rova::terrain::available]}]
testConstraint noTkimg [expr {![rova::terrain::available]}]
# Five samples a second, so that the unplug comes soon.
rova::dashboard::readings interval 200
rova::dashboard::chart gap 200

test connects {the instrument is found and identified} -body {
    list [waitFor {[state] eq "Connected"}] [.header.identity cget -text] \
        [.header.lamp itemcget lamp -fill]
} -result {1 {RM-4, firmware 2.1.0, serial RM4-000777} #2ecc40}

test readings-change {the numbers follow the instrument's changing values} -body {
    waitFor {[llength [lsort -unique [lappend ::seen [value temperature]]]] >= 4}
} -setup { set ::seen {} } -result 1

# Ranges from the simulated instrument's value table: the decoding and
# the scaling of every channel are right only if all four fall inside.
test readings-in-range {each channel shows a value in its unit's range, with its digits} -body {
    lmap {channel low high pattern} {
        temperature 20.8 24.2 {^\d+\.\d\d$}
        pressure 100.5 102.2 {^\d+\.\d\d$}
        voltage 11.8 12.2 {^\d+\.\d\d\d$}
        current 37.9 42.1 {^\d+\.\d\d\d$}
    } {
        set shown [value $channel]
        set unit [.values.$channel.unit cget -text]
        if {[regexp $pattern $shown] && $shown >= $low && $shown <= $high && $unit ne ""} continue
        list $channel $shown $unit
    }
} -result {}

test chart-traces {the strip chart has a trace for every channel} -body {
    lmap channel {temperature pressure voltage current} {
        if {[llength [.chart find withtag $channel]] > 0} continue
        set channel
    }
} -result {}

test pause {pausing stops the samples, resuming brings them back} -body {
    .controls.pause invoke
    set count [llength [rova::dashboard::readings samples]]
    set paused [list [.controls.pause cget -text] [.controls.status cget -text]]
    pass 1000
    set still [expr {[llength [rova::dashboard::readings samples]] == $count}]
    .controls.pause invoke
    list $paused $still [waitFor {[llength [rova::dashboard::readings samples]] > $count}] \
        [.controls.pause cget -text] [.controls.status cget -text]
} -result {{Resume Paused} 1 1 Pause Live}

test service-opens {without a PIN the service panel opens unlocked} -body {
    rova::service::openWindow
    list [wm title .service] [rova::service::locked]
} -result {{rova service panel} 0}

test unplug {an unplug is shown as such and the numbers are cleared} -body {
    list [waitFor {[state] eq "Instrument lost: reconnecting..."}] [value temperature] \
        [.header.lamp itemcget lamp -fill] [.controls.status cget -text]
} -result {1 -- #e74c3c {Instrument lost}}

# The instrument stays away until `reconnects` makes the replug file.
test service-failure-text {with no instrument the panel shows the host's failure text} -body {
    set rova::service::code 73
    set rova::service::parameters ""
    list [rova::service::send] [.service.work.status cget -text] \
        [.service.work.reply get 1.0 end-1c]
} -result {{Unable to write()} {No instrument is connected (Unable to write()). Check its USB cable and power; Instrument > Device survey lists what the computer sees.} {Unable to write()}}

test reconnects {the dashboard opens the instrument again by itself} -body {
    close [open @REPLUG@ w]
    list [waitFor {[state] eq "Connected"}] [.header.identity cget -text] \
        [waitFor {[value temperature] ne "--"}]
} -result {1 {RM-4, firmware 2.1.0, serial RM4-000777} 1}

test chart-break {the unplug shows as a break in the traces} -body {
    waitFor {[llength [.chart find withtag temperature]] >= 2}
} -result 1

test service-identify {identify's reply in hex and ASCII, and what its first bytes say} -body {
    set rova::service::code "73 identify"
    set rova::service::parameters ""
    set reply [rova::service::send]
    set dump [.service.work.reply get 1.0 end-1c]
    list [lrange $reply 0 5] [.service.work.status cget -text] \
        [regexp {RM-4} $dump] [regexp {RM4-000777} [join [lmap line [split $dump \n] {
            string range $line 53 end }] ""]] [llength [split $dump \n]]
} -result {{49 00 02 01 00 04} {Reply to command 73 (I), status 0: OK} 1 1 4}

# Each row: code and parameters typed, what the status line says.
test service-table {codes, parameters and the instrument's answers} -body {
    lmap {code parameters} [concat {
        69 "de ad be ef"
        69 "1,2,3"
        79 81
        111 ""
        0111 ""
        122 ""
        abc ""
        256 ""
        0300 ""
        0377 ""
        00000999 ""
        69 "zz"
        69 "123"
        69 "\{"
    } [list 69 [string repeat "00 " 64]]] {
        set rova::service::code $code
        set rova::service::parameters $parameters
        set reply [rova::service::send]
        list [lrange $reply 0 5] [.service.work.status cget -text]
    }
} -result [list \
    {{45 00 de ad be ef} {Reply to command 69 (E), status 0: OK}} \
    {{45 00 01 02 03 00} {Reply to command 69 (E), status 0: OK}} \
    {{4f 00 81 00 00 00} {Reply to command 79 (O), status 0: OK}} \
    {{6f 00 81 00 00 00} {Reply to command 111 (o), status 0: OK}} \
    {{6f 00 81 00 00 00} {Reply to command 111 (o), status 0: OK}} \
    {{7a 01 00 00 00 00} {Reply to command 122 (z), status 1: unknown command}} \
    {{} {The command code must be a decimal number from 0 to 255.}} \
    {{} {The command code must be a decimal number from 0 to 255.}} \
    {{} {The command code must be a decimal number from 0 to 255.}} \
    {{} {The command code must be a decimal number from 0 to 255.}} \
    {{} {The command code must be a decimal number from 0 to 255.}} \
    {{} {"zz" is not a byte in hex (00 to ff).}} \
    {{} {"123" is not a byte in hex (00 to ff).}} \
    {{} {The parameters must be hex bytes separated by spaces.}} \
    {{} {At most 63 parameter bytes fit in a command.}}]

test outputs-in-readings {with outputs 1 and 8 on, the current rises by about 50 mA} -body {
    waitFor {[value current] > 80}
} -result 1

test survey {the survey lists both simulated devices and the trial open} -body {
    rova::survey::openWindow
    set report [.survey.report get 1.0 end-1c]
    list [wm title .survey] $rova::survey::summary \
        [regexp -all {Device Found} $report] \
        [lmap pattern {{path: /sim/hidraw0\n} {path: sim:lab\n  serial_number: RM4-000777} {Product:      USB Keyboard}
                       {opened device$}} {
            if {[regexp $pattern $report]} continue
            set pattern
        }]
} -result {{rova device survey} {2 devices; the instrument can be opened} 2 {}}

# The expected grey of a post from its elevation (GDAL reads the tile),
# -min, -max and -gamma, as img::dted maps them; rounding may differ by 1.
proc grey {elevation low high gamma} {
    if {$elevation <= $low} { return 0 }
    if {$elevation >= $high} { return 255 }
    return [expr {255 * (double($elevation - $low) / ($high - $low)) ** (1.0 / $gamma)}]
}

test terrain-loads {the GDAL-made tile is shown, scaled to fit} -constraints terrainTile -body {
    rova::terrain::openWindow
    list [wm title .terrain] [image width ::rova::terrain::tile] [image height ::rova::terrain::tile] \
        [image width ::rova::terrain::view] [.terrain.picture cget -image] \
        [string match "terrain.dt1: 1201 x 1201 posts*" $rova::terrain::message]
} -result {{rova terrain} 1201 1201 401 ::rova::terrain::view 1}

test terrain-options {each post's grey follows the chosen -min, -max and -gamma} -constraints terrainTile -body {
    set misses {}
    foreach {low high gamma} {0 2000 1.0  500 1500 1.0  0 2000 2.2  300 900 0.5} {
        set rova::terrain::minimum $low
        set rova::terrain::maximum $high
        set rova::terrain::gamma $gamma
        .terrain.controls.buttons.apply invoke
        dict for {post elevation} @ELEVATIONS@ {
            lassign $post x y
            set shown [lindex [::rova::terrain::tile get $x $y] 0]
            if {abs($shown - [grey $elevation $low $high $gamma]) > 1} {
                lappend misses [list $low $high $gamma $x $y $elevation $shown]
            }
        }
    }
    list $misses [string match "*; black at 300 m, white at 900 m, gamma 0.5" $rova::terrain::message]
} -result {{} 1}

test terrain-bad-input {numbers that are none, or no tile, are said plainly; the last picture stays} -constraints terrainTile -body {
    set rova::terrain::gamma 0
    set noGamma [list [rova::terrain::show] $rova::terrain::message [.terrain.picture cget -image]]
    set rova::terrain::gamma 1.0
    # img::dted takes whole metres only: a white of 1e-300 was once
    # answered as a tile it could not recognise.
    set fractions [lmap {low high} {0 1e-300  0 1500.5  -0.5 2000  0 9001} {
        set rova::terrain::minimum $low
        set rova::terrain::maximum $high
        set shown [rova::terrain::show]
        if {$shown eq "" && [string match "Black and white need whole metres*" $rova::terrain::message]} continue
        list $low $high $shown $rova::terrain::message
    }]
    lassign {0 2000} rova::terrain::minimum rova::terrain::maximum
    set rova::terrain::file [file join @BASE@ none.dt1]
    set noTile [list [rova::terrain::show] [string match "No terrain tile at *none.dt1.*" $rova::terrain::message]]
    set rova::terrain::file [rova::terrain::sampleTile]
    list $noGamma $fractions $noTile [expr {[rova::terrain::show] ne ""}]
} -result {{{} {Black and white need whole metres from -500 to 9000, black below white, and gamma a number above 0. The picture shows the last good settings.} ::rova::terrain::view} {} {{} 1} 1}

test terrain-without-tkimg {without img::dted the view says so} -constraints noTkimg -body {
    rova::terrain::openWindow
    list [.terrain.picture cget -image] $rova::terrain::message
} -result {{} {Terrain display needs tkimg's DTED format (img::dted), which this installation does not have.}}

test export {the last readings go to a CSV file, oldest first} -body {
    set path [file join @BASE@ export.csv]
    set count [rova::dashboard::readings exportCsv $path 10]
    set lines [split [string trim [readFile $path]] \n]
    set times [lmap line [lrange $lines 1 end] { lindex [split $line ,] 0 }]
    list $count [llength $lines] [lindex $lines 0] \
        [llength [lsearch -all -not -regexp [lrange $lines 1 end] \
            {^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d,\d+,\d+\.\d\d,\d+\.\d\d,\d+\.\d{3},\d+\.\d{3}$}]] \
        [expr {$times eq [lsort $times]}]
} -result {10 11 time,instrument_ms,temperature_C,pressure_kPa,voltage_V,current_mA 0 1}

test settings-saved {operator and PIN are saved enciphered, the rest as it is} -body {
    rova::settingsWindow::dialog rova::dashboard::applySettings
    set rova::settingsWindow::form(operator) "Ada Lovelace"
    set rova::settingsWindow::form(servicePin) 4711
    set rova::settingsWindow::form(sampleMs) 250
    .settings.body.buttons.save invoke
    set text [readFile [rova::settings::path]]
    set saved [dict create {*}[join [split [string trim $text] \n]]]
    list [winfo exists .settings] [.header.operator cget -text] [rova::dashboard::readings interval] \
        [regexp {Ada|Lovelace|4711} $text] [dict get $saved sampleMs] \
        [string is list [dict get $saved operator]] \
        [lindex [dict get $saved operator] 0] [lindex [dict get $saved servicePin] 0] \
        [rova::settings::path] $rova::settingsWindow::form(servicePin)
} -result [list 0 {Operator: Ada Lovelace} 250 0 250 1 24 pbkdf2-sha256 \
               [file join [expr {$::LINUX ? $::env(XDG_CONFIG_HOME) : $::env(APPDATA)}] rova settings] {}]

test settings-read-back {the saved values read back as they were typed} -body {
    rova::settings::restore
    set pin [rova::settings::get servicePin]
    list [rova::settings::get operator] [rova::pin::matches 4711 $pin] \
        [rova::pin::matches 4712 $pin] [rova::settings::get sampleMs] $rova::settings::problem
} -result {{Ada Lovelace} 1 0 250 {}}

# With a PIN set, the service settings are locked until it is given.
test settings-pin {changing or removing the PIN, and the service settings, need the current PIN} -body {
    rova::settingsWindow::dialog rova::dashboard::applySettings
    update
    # The service settings locked, the operator's name not.
    set locked [lmap key {servicePin sampleMs recordDir operator} {
        if {[.settings.body.e$key instate disabled]} { set key } else continue
    }]
    set first [focus]
    set rova::settingsWindow::form(sampleMs) 300
    set rova::settingsWindow::clearPin 1
    .settings.body.buttons.save invoke
    set refused [list [winfo exists .settings] [.settings.body.problem cget -text] \
        [rova::settings::get sampleMs] [rova::pin::matches 4711 [rova::settings::get servicePin]]]
    set rova::settingsWindow::currentPin 4712
    set wrong [list [rova::settingsWindow::unlock] [.settings.body.problem cget -text]]
    set rova::settingsWindow::currentPin 4711
    set right [list [rova::settingsWindow::unlock] [.settings.body.esampleMs instate disabled] $rova::settingsWindow::currentPin]
    set rova::settingsWindow::clearPin 0
    set rova::settingsWindow::form(servicePin) 4711
    set rova::settingsWindow::form(sampleMs) 250
    .settings.body.buttons.save invoke
    list $locked $first $refused $wrong $right [winfo exists .settings] \
        [rova::pin::matches 4711 [rova::settings::get servicePin]]
} -result [list {servicePin sampleMs recordDir} .settings.body.eoperator \
    [list 1 "Service PIN can be changed only with the current service PIN.\nSample every (ms) can be changed only with the current service PIN." 250 1] \
    {0 {That is not the service PIN.}} {1 0 {}} 0 1]

# Each row: the setting, the value typed, what the window says.
test settings-checked {a value that is not usable keeps the window open with the reason} -body {
    lmap {key value} {chartSeconds soon  sampleMs 50  terrainGamma 0  terrainMin ""} {
        rova::settingsWindow::dialog rova::dashboard::applySettings
        set rova::settingsWindow::currentPin 4711
        rova::settingsWindow::unlock
        set rova::settingsWindow::form($key) $value
        .settings.body.buttons.save invoke
        set said [list [winfo exists .settings] [.settings.body.problem cget -text]]
        destroy .settings
        lappend said [rova::settings::get $key]
    }
} -result [list {1 {Chart span (s) must be a whole number from 10 to 3600.} 60} \
               {1 {Sample every (ms) must be from 100 to 60000.} 250} \
               {1 {Terrain gamma must be from 0.1 to 5.0.} 1.0} \
               {1 {Terrain black at (m) must be a whole number from -500 to 9000.} 0}]

# Tk shows it at start where standard input is no file (on Windows,
# always): the dashboard hides it. On an installation with protected
# scripts and a PIN, the View menu asks for the PIN.
test console {hidden at start, the View menu shows Tk's console once the service PIN is given} -body {
    set before [console eval {wm state .}]
    .menu.view invoke "Tk console"
    update
    set asked [list [winfo exists .pinCheck] [focus] [console eval {wm state .}]]
    set rova::service::asked 1234
    .pinCheck.body.buttons.ok invoke
    set wrong [list [.pinCheck.body.message cget -text] [console eval {wm state .}]]
    set rova::service::asked 4711
    .pinCheck.body.buttons.ok invoke
    list $before $asked $wrong [winfo exists .pinCheck] [console eval {wm state .}]
} -result {withdrawn {1 .pinCheck.body.pin withdrawn} {{That is not the service PIN.} withdrawn} 0 normal}

test quit-saves-windows {quitting saves which windows were open} -body {
    wm withdraw .service
    rename ::exit ::realExit
    proc ::exit args {}
    rova::dashboard::quit
    rename ::exit {}
    rename ::realExit ::exit
    rova::settings::restore
    rova::settings::get windows
} -result [expr {[winfo exists .terrain] ? {terrain survey} : {survey}}]
