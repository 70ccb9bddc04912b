# Run by: auto-mode
# The first start had the terrain view open when it could show the tile,
# or to say that it cannot.
set terrainWasOpen [expr {(@TERRAIN@ && [rova::terrain::available]) || ![rova::terrain::available]}]
test auto-records {auto mode records from the start, without a question} -body {
    set path [rova::dashboard::readings recording]
    list [file dirname $path] [regexp {^rova-\d{8}-\d{6}\.csv$} [file tail $path]] \
        [waitFor {[llength [split [string trim [readFile $path]] \n]] >= 4}] \
        [lindex [split [readFile $path] \n] 0] \
        [string match "*; recording to rova-*.csv" [.controls.status cget -text]] \
        [.controls.record cget -text] [winfo exists .__tk_filedialog]
} -result [list [file join [expr {$::LINUX ? $::env(XDG_DATA_HOME) : $::env(APPDATA)}] \
                   rova recordings] 1 1 \
               time,instrument_ms,temperature_C,pressure_kPa,voltage_V,current_mA \
               1 {Stop recording} 0]

test auto-connects {the instrument is connected at once} -body {
    waitFor {[state] eq "Connected"}
} -result 1

test settings-between-runs {the operator, the sample interval and the open windows come back} -body {
    list [.header.operator cget -text] [rova::dashboard::readings interval] [winfo exists .survey] \
        [winfo exists .service] [rova::service::locked] [rova::settings::get windows]
} -result [list {Operator: Ada Lovelace} 250 1 0 0 \
               [expr {$terrainWasOpen ? {terrain survey} : {survey}}]]

test service-pin {with a PIN set, the service panel opens locked until it is given} -body {
    rova::service::openWindow
    set locked [rova::service::locked]
    set wrong [list [rova::service::unlock 1234] [rova::service::locked] $rova::service::status]
    destroy .service
    rova::service::openWindow
    set rova::service::pin 4711
    destroy .service
    set left $rova::service::pin
    rova::service::openWindow
    list $locked $wrong $left [rova::service::unlock 4711] [rova::service::locked]
} -result {1 {0 1 {That is not the service PIN.}} {} 1 0}

test stop-recording {stopping leaves a complete CSV file} -body {
    set path [rova::dashboard::readings recording]
    .controls.record invoke
    set lines [lrange [split [string trim [readFile $path]] \n] 1 end]
    list [rova::dashboard::readings recording] [.controls.record cget -text] \
        [expr {[llength $lines] >= 3}] \
        [llength [lsearch -all -not -regexp $lines {^[^,]+(,[^,]+){5}$}]]
} -result {{} Record... 1 0}

# Values made under other key material, or damaged, are not taken and
# the reason is kept; the readable values are.
test foreign-settings {protected values that do not decipher are left at their defaults} -body {
    set f [open [rova::settings::path] w]
    puts $f "operator {16 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16}\nservicePin {3 1 2}"
    puts $f "not-a-key 5\nchartSeconds 30\nsampleMs fast\n\{broken"
    close $f
    rova::settings::restore
    regexp {^Settings left at their defaults: (.*)\.$} $rova::settings::problem -> reasons
    list [rova::settings::get operator] [rova::settings::get servicePin] \
        [rova::settings::get chartSeconds] [rova::settings::get sampleMs] \
        [lmap reason [split $reasons ";"] { regsub {: .*} [string trim $reason] "" }] \
        [apply {{} {
            set f [open [rova::failure::logPath]]
            set log [read $f]
            close $f
            string match "*the saved sampleMs \"fast\" must be a whole number from 100 to 60000\n*broken\"\
                          is not a setting and a value\n*" $log
        }}]
} -result [list {} {} 30 500 [list {the saved operator could not be deciphered} \
    {the saved servicePin could not be deciphered} {the line "not-a-key 5" names no setting} \
    "and 2 more, listed in [file nativename [rova::failure::logPath]]"] 1]
