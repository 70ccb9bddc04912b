# Run by: metadata
proc meta {path} {
    set values {}
    foreach line [lines [file rootname $path].meta] {
        if {[regexp {^([a-zA-Z]+)=(.*)$} $line -> name value]} { dict lappend values $name $value }
    }
    return $values
}
proc ms {stamp} {
    regexp {^(.{19})\.(\d{3})(.*)$} $stamp -> seconds millis offset
    expr {[clock scan "$seconds[string map {: {}} $offset]" -format %Y-%m-%dT%H:%M:%S%z] * 1000 + [scan $millis %d]}
}

test meta-gaps {the metadata file names the instrument, the operator and the interval, and the unplug as a gap the rows have too} -body {
    rova::settings::putAll {operator {Kim Lee} csvSpreadsheetTime 1 sampleMs 250}
    rova::dashboard::applySettings
    waitFor {[rova::status::state connection] eq "connected"} 10
    set path [file join [rova::recording::folder] unplugged.csv]
    rova::recording::start $path
    waitFor {[rova::status::state connection] eq "lost"} 10
    waitFor {[rova::status::state connection] eq "connected"} 10
    set rows [rova::dashboard::readings recorded]
    waitFor {[rova::dashboard::readings recorded] >= $rows + 3}
    rova::recording::stop
    set meta [meta $path]
    set times [lmap row [lrange [lines $path] 1 end] { ms [lindex [split $row ,] 0] }]
    lassign [lindex [dict get $meta gap] 0] from to
    set cause [lrange [lindex [dict get $meta gap] 0] 2 end]
    set from [ms $from]
    set to [ms $to]
    set inside [llength [lmap t $times { if {$t > $from && $t < $to} { set t } else continue }]]
    set last [lindex [lmap t $times { if {$t <= $from} { set t } else continue }] end]
    set next [lindex [lmap t $times { if {$t >= $to} { set t } else continue }] 0]
    list [dict get $meta operator] [dict get $meta sampleMs] [dict get $meta serial] \
        [dict get $meta instrument] [llength [dict get $meta gap]] $cause $inside \
        [failedChecks [list \
            rows-counted [expr {[llength $times] == [dict get $meta rows]}] [list [llength $times] [dict get $meta rows]] \
            gap-between-rows [expr {$last ne "" && $next ne "" && $to - $from >= 1000}] [list $last $from $to $next] \
            version [expr {[dict get $meta rova] eq $rova::version::number}] [dict get $meta rova] \
            stopped [regexp {^\d{4}-} [dict get $meta stopped]] [dict get $meta stopped]]]
} -result {{{Kim Lee}} 250 RM4-000001 {{RM-4, firmware 1.0.0, serial RM4-000001}} 1 {Instrument lost} 0 {}}

# The default columns stay as they are; the spreadsheet's is the last.
test spreadsheet-time {the optional last column is the same time as spreadsheets read a date} -body {
    set path [file join [rova::recording::folder] unplugged.csv]
    set header [lindex [lines $path] 0]
    set row [split [lindex [lines $path] 1] ,]
    set iso [lindex $row 0]
    set local [lindex $row end]
    set expected [clock format [expr {[ms $iso] / 1000}] -format "%Y-%m-%d %H:%M:%S"].[format %03d [expr {[ms $iso] % 1000}]]
    list $header [expr {$expected eq $local}] \
        [regexp {^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}$} $local]
} -result {time,instrument_ms,temperature_C,pressure_kPa,voltage_V,current_mA,spreadsheet_time 1 1}

# The bell cannot be heard here: it is counted.
test alarm {with the alarm on, a lost instrument rings again and again and is notified, until acknowledged} -body {
    rename ::bell ::realBell
    set ::bells 0
    proc ::bell {args} { incr ::bells }
    set rova::alarm::everyMs 200
    rova::settings::putAll {alarm 1}
    rova::dashboard::applySettings
    waitFor {[rova::status::state connection] eq "connected"} 10
    set quiet [list $::bells [winfo ismapped .alarm]]
    waitFor {[rova::status::state connection] eq "lost"} 10
    pass 900
    set rung $::bells
    set shown [winfo ismapped .alarm]
    set text [.alarm.text cget -text]
    set notified [waitFor {[file exists ../notified.txt]} 3]
    set rang [list [failedChecks [list \
            bells [expr {$rung >= 3}] $rung \
            shown $shown $shown \
            text [regexp {^Alarm: Instrument lost since \d\d:\d\d:\d\d$} $text] $text \
            notified $notified $notified]] \
        [string trim [readFile ../notified.txt]]]
    .alarm.acknowledge invoke
    set bells $::bells
    pass 600
    set acknowledged [list [expr {$::bells - $bells}] [winfo ismapped .alarm]]
    waitFor {[rova::status::state connection] eq "connected"} 10
    waitFor {[rova::status::state connection] eq "lost"} 10
    pass 500
    set again [expr {$::bells > $bells}]
    waitFor {[rova::status::state connection] eq "connected"} 10
    update
    list $quiet $rang $acknowledged $again [winfo ismapped .alarm]
} -result {{0 0} {{} {rova: alarm|Instrument lost since ??:??:??}} {0 0} 1 0} -match glob
