# The event loop's lateness while the shipped dashboard samples: an `after
# 10` probe, each time re-armed, notes how much later than asked it ran. The
# probe starts when ROVA_BENCH_PROBE_AFTER ms have passed, runs for
# ROVA_BENCH_PROBE_MS ms, then writes one line to the file ROVA_BENCH_PROBE
# names and ends the program:
#   p50 P99 MAX COMMANDS LOST_COMMANDS LONGEST ALL_COMMANDS LOST_AT_END
# the median, 99th percentile and largest lateness in ms, how many
# DeviceCommands the dashboard sent during the probe, how many of them while
# it showed the connection as lost, the longest one in ms, how many it sent
# since it started, and whether it showed the connection as lost at the end
# (1) or not (0): what a case needs to have done its work.
namespace eval probe {
    variable lateness {}
    variable commands 0
    variable allCommands 0
    variable lost 0
    variable longest 0
    variable began 0
    variable probing 0

    proc run {due end} {
        variable lateness
        set now [clock microseconds]
        lappend lateness [expr {max(0, $now - $due) / 1000.0}]
        if {$now >= $end} { finish; return }
        after 10 [list probe::run [expr {[clock microseconds] + 10000}] $end]
    }

    proc start {ms} {
        variable probing 1
        set end [expr {[clock microseconds] + $ms * 1000}]
        after 10 [list probe::run [expr {[clock microseconds] + 10000}] $end]
    }

    proc commandBegins {args} {
        variable probing
        variable commands
        variable lost
        variable began
        variable allCommands
        incr allCommands
        if {!$probing} return
        incr commands
        if {![rova::dashboard::instrument connected]} { incr lost }
        set began [clock microseconds]
    }

    proc commandEnds {args} {
        variable probing
        variable longest
        variable began
        if {!$probing} return
        set longest [expr {max($longest, ([clock microseconds] - $began) / 1000.0)}]
    }

    proc finish {} {
        variable lateness
        variable commands
        variable lost
        variable longest
        variable allCommands
        set sorted [lsort -real $lateness]
        set n [llength $sorted]
        set out [open $::env(ROVA_BENCH_PROBE) w]
        puts $out [format "%.2f %.2f %.2f %d %d %.2f %d %d" [lindex $sorted [expr {$n / 2}]] \
                       [lindex $sorted [expr {min($n - 1, int(ceil($n * 0.99)) - 1)}]] \
                       [lindex $sorted end] $commands $lost $longest $allCommands \
                       [expr {[llength [info commands ::rova::dashboard::instrument]] && ![::rova::dashboard::instrument connected]}]]
        close $out
        exit 0
    }

    after $::env(ROVA_BENCH_PROBE_AFTER) [list probe::start $::env(ROVA_BENCH_PROBE_MS)]
}
# In rova, with the dashboard; in wish alone, the bare event loop's lateness
# on this machine at the same time.
if {[llength [info commands DeviceCommand]]} {
    trace add execution DeviceCommand enter probe::commandBegins
    trace add execution DeviceCommand leave probe::commandEnds
    CryptSource ../tcl/shipped_rovaGUI.itcl
}
