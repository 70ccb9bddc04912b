# Run by: one-dashboard
# The second starts the shipped dashboard from a tree of its own.
proc started {} {
    file mkdir ../second/bin ../second/tcl
    foreach twin [glob ../tcl/*.tin] {
        set name [file tail $twin]
        if {$name eq "rovaGUI.tin"} continue
        if {$name eq "shipped_rovaGUI.tin"} { set name rovaGUI.tin }
        file copy -force $twin ../second/tcl/$name
    }
    set ::secondOut ""
    set here [pwd]
    cd ../second/bin
    set pipe [set ::secondPipe [open |[list [info nameofexecutable] auto 2>@1] r]]
    cd $here
    fconfigure $pipe -blocking 0
    fileevent $pipe readable [list apply {{pipe} {
        append ::secondOut [read $pipe]
        if {[eof $pipe]} {
            fconfigure $pipe -blocking 1
            set ::secondStatus [expr {[catch {close $pipe}] ? 1 : 0}]
        }
    }} $pipe]
}
test lock-taken-over {a stale lock is taken over: the lock names this rova} -body {
    lrange [readFile [rova::instance::lockPath]] 0 1
} -result [list rova [pid]]
test second-dashboard {a second rova says another runs and exits at once, sending nothing} -body {
    unset -nocomplain ::secondStatus
    started
    set ended [waitFor {[info exists ::secondStatus]} 20]
    set log [readFile [rova::failure::logPath]]
    list [failedChecks [list \
        ended $ended $ended \
        status-0 [expr {$ended && $::secondStatus == 0}] [expr {$ended ? $::secondStatus : "none"}] \
        logged [expr {[string first "rova is already running for this user (process [pid])" $log] >= 0}] $log \
        sent-nothing [expr {![regexp {sending command} $::secondOut]}] $::secondOut]] \
        [lrange [readFile [rova::instance::lockPath]] 0 1]
} -result [list {} [list rova [pid]]]
# A dashboard busy for longer than the second waits for its answer
# still holds the lock: the second must not take it over and start.
test busy-dashboard {a second rova started while the first is busy for 8 s does not start} -body {
    unset -nocomplain ::secondStatus
    started
    after 8000
    set started [waitFor {[info exists ::secondStatus]} 20]
    if {!$started} { catch {exec kill [pid $::secondPipe]} }
    list $started [lrange [readFile [rova::instance::lockPath]] 0 1]
} -result [list 1 [list rova [pid]]]
