# Run by: late-replies
# Identify's code is 49 in hex: the command byte after the report id.
proc identifies {} {
    regexp -all -line {^write sim:slow 65 0049} [readFile ../sim.log]
}
# DeviceConnect's attempts that found no instrument since the unplug.
proc opensFailedSinceUnplug {} {
    set lines [split [readFile ../sim.log] \n]
    set gone [lsearch -regexp $lines {^unplug }]
    expr {$gone < 0 ? 0 : [llength [lsearch -all -regexp [lrange $lines $gone end] {^open-failed }]]}
}

test identified {the slow instrument is identified and then reads live} -body {
    list [waitFor {[state] eq "Connected"} 8] [.header.identity cget -text] \
        [expr {[identifies] <= 2}] [waitFor {[.controls.status cget -text] eq "Live"} 5]
} -result {1 {RM-4, firmware 1.0.0, serial RM4-000400} 1 1}

test lost {while the instrument is gone the status says so} -body {
    close [open $::lateLost w]
    list [waitFor {[state] eq "Instrument lost: reconnecting..."} 12] [.controls.status cget -text] \
        [.values.temperature.value cget -text]
} -result {1 {Instrument lost} --}

# From the call that found it gone to the open that found it back, only
# DeviceConnect's open attempts: no command is written.
test quiet-while-lost {no command is sent while the instrument is gone} -body {
    waitFor {[opensFailedSinceUnplug] >= 2} 12
    close [open $::lateBack w]
    waitFor {[state] eq "Connected"} 12
    set lines [split [readFile ../sim.log] \n]
    set gone [lsearch -regexp $lines {^unplug }]
    set back [lsearch -start $gone -regexp $lines {^open sim:slow}]
    set between [lrange $lines [expr {$gone + 2}] [expr {$back - 1}]]
    list [expr {$gone >= 0 && $back > $gone}] \
        [lsearch -all -inline -regexp $between {^(write|read|nonblocking) }] \
        [expr {[llength [lsearch -all -regexp $between {^open-failed }]] >= 2}]
} -result {1 {} 1}

test identified-again {after the replug the instrument is identified again} -body {
    list [waitFor {[.header.identity cget -text] ne "identifying..."} 8] \
        [.header.identity cget -text]
} -result {1 {RM-4, firmware 1.0.0, serial RM4-000400}}
