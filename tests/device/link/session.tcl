# Run by: link-hidraw link-libusb
test survey {the instrument reads as the simulator's, path aside; the trial open works} -body {
    set survey [DeviceList]
    set ::path [instrumentPath $survey]
    note "path $::path"
    string map [list "path: $::path\n" "path: sim:0\n"] $survey
} -result @SIMULATED@

test connect {opens the instrument, then probes it} -body {
    list [DeviceConnect] [DeviceConnect] [DeviceConnect extra words]
} -result {1 1 1}

test identify {firmware, channels, model and serial number} -body {
    set reply [DeviceCommand 73]
    list [llength $reply] [string length $reply] [lrange $reply 0 5] [text $reply 8 23] [text $reply 24 39]
} -result {64 192 {49 00 01 00 00 04} RM-4 RM4-000001}

test outputs {set outputs 1 and 8, read them back} -body {
    list [lrange [DeviceCommand 79 81] 0 3] [lrange [DeviceCommand 111] 0 3]
} -result {{4f 00 81 00} {6f 00 81 00}}

test measure {four channels, two outputs drawing current} -body {
    set reply [DeviceCommand 77]
    set values [lmap offset {8 12 16 20} { le32 $reply $offset }]
    # The channels whose value is out of its range: channel, value.
    list [lrange $reply 0 3] [lmap channel {1 2 3 4} value $values low {2080 10052 11790 88000} \
            high {2420 10212 12150 92000} {
        if {$value >= $low && $value <= $high} continue
        list $channel $value
    }] [lrange $reply 24 end]
} -result [list {4d 00 04 00} {} [lrepeat 40 00]]

test unknown {an unknown code: status 1, payload zero} -body {
    set reply [DeviceCommand 122 1 2 3]
    list [lrange $reply 0 1] [lsort -unique [lrange $reply 2 end]]
} -result {{7a 01} 00}

# Each reply must be the one of its own command: a reply taken one
# command late (an empty report read as a reply, or a reply left
# behind) shows as a wrong code or a wrong echo.
test in-order {60 commands of three kinds, each answered by its own reply} -body {
    set wrong {}
    for {set i 0} {$i < 60} {incr i} {
        set tag [format %02x $i]
        switch [expr {$i % 3}] {
            0 { set words [list 69 $tag [format %02x [expr {255 - $i}]]]
                set expected [list 45 00 $tag [format %02x [expr {255 - $i}]]] }
            1 { set words 111; set expected {6f 00 81} }
            2 { set words 73; set expected {49 00 01} }
        }
        set reply [DeviceCommand {*}$words]
        if {[lrange $reply 0 [expr {[llength $expected] - 1}]] ne $expected} {
            lappend wrong "$i: $words -> [lrange $reply 0 3]"
        }
    }
    set wrong
} -result {}

test no-reply {an instrument that stays silent: 250 waits, then Got Nothing} -body {
    order silent
    set mark [printedSize]
    set answer [DeviceCommand 77]
    set printed [printedSince $mark]
    order answer
    list $answer [string equal $printed "sending command M\n[string repeat Waiting...\n 250]"]
} -result {{Got Nothing after 250.} 1}

test after-silence {the next command gets its own reply} -body {
    lrange [DeviceCommand 69 5a] 0 2
} -result {45 00 5a}

test probe-sees-unplug {DeviceConnect before and after an unplug, nothing between: 1, then 0} -body {
    set before [DeviceConnect]
    order unplug
    list $before [DeviceConnect] [DeviceConnect]
} -result {1 0 0}

test replug {plugged in again: connected, powered up with its outputs off} -body {
    order plug
    set connected [reconnect 10]
    note "path after the replug [instrumentPath [DeviceList]]"
    list $connected [lrange [DeviceCommand 111] 0 2]
} -result {1 {6f 00 00}}

test command-sees-unplug {a command on an unplugged instrument fails within 1 s} -body {
    DeviceCommand 79 03
    order unplug
    set start [clock milliseconds]
    set answer [DeviceCommand 111]
    set ms [expr {[clock milliseconds] - $start}]
    note "answer after the unplug \"$answer\" in $ms ms"
    set probe [DeviceConnect]
    failedChecks [list fails [expr {$answer in {{Unable to write()} {Unable to read.}}}] $answer \
                      within-1-s [expr {$ms < 1000}] $ms probe-sees-it [expr {$probe == 0}] $probe]
} -result {}

test replug-again {plugged in again, the link works as before} -body {
    order plug
    list [reconnect 10] [lrange [DeviceCommand 111] 0 2] [lrange [DeviceCommand 69 77 88] 0 3]
} -result {1 {6f 00 00} {45 00 77 88}}
