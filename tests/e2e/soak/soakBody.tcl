# Run by: flaky-instrument late-replies
set log [open ../sim.log r]
set held 0
set pending {}
set counts [dict create]
set problems {}
expr {srand(@SEED@)}

proc count {what} { dict incr ::counts $what }
proc problem {text} { if {[llength $::problems] < 20} { lappend ::problems $text } }

# The simulator's log lines since the last call, without the lines that
# only say the instrument was found gone or back.
proc newLines {} {
    seek $::log 0 current
    set lines {}
    while {[gets $::log line] >= 0} {
        if {![regexp {^(unplug|replug) } $line]} { lappend lines $line }
    }
    return $lines
}

proc pick {list} { lindex $list [expr {int(rand() * [llength $list])}] }

proc connect {call} {
    set answer [DeviceConnect]
    set lines [newLines]
    if {!$::held} {
        if {$lines eq {{open sim:0}}} {
            set expected 1
            set ::held 1
            set ::pending {}
            count connect-opened
        } elseif {$lines eq {{open-failed 04d8:003f}}} {
            set expected 0
            count connect-absent
        } else {
            return [problem "$call: DeviceConnect without an instrument logged $lines"]
        }
    } elseif {$lines eq {{manufacturer sim:0 0} {device-info sim:0 0} {enumerate 04d8:003f 1}}} {
        set expected 1
        count connect-probed
    } elseif {$lines in {
        {{manufacturer sim:0 -1} {close sim:0}}
        {{manufacturer sim:0 0} {device-info sim:0 -1} {close sim:0}}
        {{manufacturer sim:0 0} {device-info sim:0 0} {enumerate 04d8:003f 0} {close sim:0}}
    }} {
        set expected 0
        set ::held 0
        count connect-dropped
    } else {
        return [problem "$call: DeviceConnect with an instrument logged $lines"]
    }
    if {$answer ne $expected} {
        problem "$call: DeviceConnect answered \"$answer\" where the log says $expected: $lines"
    }
}

proc command {call} {
    set code [pick {69 73 77 79 111 65 0 300 -1}]
    set parameters [lmap i [lrange {1 2 3 4 5} 0 [expr {int(rand() * 5)}]] {
        format %02x [expr {int(rand() * 256)}]
    }]
    set answer [DeviceCommand $code {*}$parameters]
    set lines [newLines]
    if {!$::held} {
        if {$answer ne "Unable to write()" || $lines ne {}} {
            problem "$call: DeviceCommand without an instrument: \"$answer\", logged $lines"
        }
        return [count command-not-held]
    }
    if {![regexp {^write sim:0 (-?\d+) ([0-9a-f]+)$} [lindex $lines 0] -> written report]} {
        return [problem "$call: DeviceCommand logged no write first: $lines"]
    }
    if {[string range $report 2 3] ne [format %02x [expr {$code & 255}]]} {
        problem "$call: code $code sent as [string range $report 2 3]"
    }
    if {$written < 0} {
        if {$answer ne "Unable to write()" || [llength $lines] != 1} {
            problem "$call: a failed write answered \"$answer\", logged $lines"
        }
        return [count command-write-failed]
    }
    lappend ::pending [expr {$code & 255}]
    if {[lindex $lines 1] ne "nonblocking sim:0 1"} {
        return [problem "$call: no switch to non-blocking reads: $lines"]
    }
    set reads [lrange $lines 2 end]
    foreach read [lrange $reads 0 end-1] {
        if {$read ne "read sim:0 0"} { return [problem "$call: read after a reply or failure: $lines"] }
    }
    set last [lindex $reads end]
    if {[regexp {^read sim:0 64 ([0-9a-f]{128})$} $last -> reply]} {
        set expected [regsub -all {[0-9a-f]{2}} $reply {& }]
        set echoed [scan [string range $reply 0 1] %x]
        if {$echoed != [lindex $::pending 0]} {
            problem "$call: a reply to code $echoed where [lindex $::pending 0] was answered next"
        }
        set ::pending [lrange $::pending 1 end]
        count command-reply
    } elseif {$last eq "read sim:0 -1"} {
        set expected "Unable to read."
        count command-read-failed
    } elseif {$last eq "read sim:0 0" && [llength $reads] == 250} {
        set expected "Got Nothing after 250."
        count command-nothing
    } else {
        return [problem "$call: DeviceCommand's reads end with \"$last\" after [llength $reads]"]
    }
    if {$answer ne $expected} {
        problem "$call: DeviceCommand answered \"$answer\" where the log says \"$expected\""
    }
}

proc survey {call} {
    set answer [DeviceList]
    set lines [newLines]
    if {![regexp {^enumerate 0000:0000 (\d+)$} [lindex $lines 0] -> listed]} {
        return [problem "$call: DeviceList logged no enumeration: $lines"]
    }
    if {[lrange $lines 1 end] eq {{open sim:0} {close sim:0}}} {
        set tail "opened device"
        count list-opened
    } elseif {[lrange $lines 1 end] eq {{open-failed 04d8:003f}}} {
        set tail "unable to open device\n"
        count list-absent
    } else {
        return [problem "$call: DeviceList's trial open logged $lines"]
    }
    if {[regexp -all "Device Found\n" $answer] != $listed
            || [string range $answer end-[expr {[string length $tail] - 1}] end] ne $tail} {
        problem "$call: DeviceList reported [list $answer] for $listed devices and [list $tail]"
    }
}

test answers "@CALLS@ calls, each answer the one the log calls for" -body {
    for {set call 1} {$call <= @CALLS@} {incr call} {
        # Time passes between calls, as between a dashboard's, so that
        # the instrument comes and goes during the run.
        after 1
        set r [expr {rand()}]
        if {$r < 0.45} {
            connect $call
        } elseif {$r < 0.9} {
            command $call
        } else {
            survey $call
        }
    }
    set problems
} -result {}

set f [open ../soak-counts.txt w]
puts $f $counts
close $f
