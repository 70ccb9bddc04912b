# Time to the first reading: starts each tree's rova in turn, round after
# round, with ROVA_TRACE_TIMES set, waits until the dashboard has drawn its
# first sample, ends it, and prints one line per start as
# bench/start_steps.cpp does: the tree's name, then "phase=ms" pairs, the
# milliseconds from just before the start to the end of each phase (see
# app/timings.itcl).
#
#   tclsh first_reading.tcl ROUNDS NAME TREE ?NAME TREE ...?
#
# Environment: ROVA_BENCH_PREFIX, words to start rova with (taskset);
# ROVA_BENCH_PROGRAM, the program in bin/ with the words to start it by
# (default ./rova; "wine rova.exe" for the Windows build); everything else
# (LD_PRELOAD with the simulator, ROVA_SIM_SCENARIO, XDG_CONFIG_HOME)
# passes to rova as it is.
set prefix [expr {[info exists env(ROVA_BENCH_PREFIX)] ? $env(ROVA_BENCH_PREFIX) : ""}]
set program [expr {[info exists env(ROVA_BENCH_PROGRAM)] ? $env(ROVA_BENCH_PROGRAM) : "./rova"}]
lassign $argv rounds
set trees [lrange $argv 1 end]

proc readPhases {path} {
    if {![file exists $path]} { return {} }
    set f [open $path]
    set phases [split [string trim [read $f]] \n]
    close $f
    return $phases
}

proc startOnce {tree} {
    global prefix program
    set times [file join $tree times.txt]
    file delete $times
    set ::env(ROVA_TRACE_TIMES) $times
    set here [pwd]
    cd [file join $tree bin]
    set began [clock microseconds]
    set pid [exec {*}$prefix {*}$program </dev/null >/dev/null 2>/dev/null &]
    cd $here
    set deadline [expr {[clock milliseconds] + 30000}]
    while {[lindex [readPhases $times] end 0] ne "drawn"} {
        if {[clock milliseconds] > $deadline} {
            catch {exec kill $pid}
            error "no sample drawn within 30 s in $tree: [readPhases $times]"
        }
        after 20
    }
    exec kill $pid
    return [lmap line [readPhases $times] {
        lassign $line phase at
        format %s=%.2f $phase [expr {($at - $began) / 1000.0}]
    }]
}

for {set round -1} {$round < $rounds} {incr round} {
    foreach {name tree} $trees {
        set phases [startOnce $tree]
        if {$round >= 0} { puts "$name [join $phases]" }
    }
}
