# The start-up figures that scripts/bench puts in its table, from the files
# its runs leave. Each line printed is one program's figures, in
# milliseconds, fields separated by tabs.
#
#   tclsh startup_figures.tcl times ROUNDS.csv
#       rova_bench_interleave's CSV: "name fastest median cpu", the fastest
#       and the median wall time of the program's starts and the median of
#       their CPU time (user + system)
#   tclsh startup_figures.tcl steps STEPS.txt
#       start_steps' lines: "name step=median ..." with the median time of
#       each step of the program's start (from the step before it)
#   tclsh startup_figures.tcl last STEPS.txt
#       the same lines: "name fastest median" of each program's last step
#   tclsh startup_figures.tcl profile ROUNDS <perf report --sort comm,dso>
#       "name part=ms ..." with the CPU time of each part of the program
#       (Tcl, Tk, X, fonts, C library, kernel, loader, the program) per start

proc median {values} {
    set sorted [lsort -real $values]
    set n [llength $sorted]
    if {$n % 2} { return [lindex $sorted [expr {$n / 2}]] }
    return [expr {([lindex $sorted [expr {$n / 2 - 1}]] + [lindex $sorted [expr {$n / 2}]]) / 2.0}]
}

proc readLines {path} {
    set f [open $path]
    set lines [split [string trim [read $f]] \n]
    close $f
    return $lines
}

proc times {path} {
    set names {}
    foreach line [lrange [readLines $path] 1 end] {
        lassign [split $line ,] name round wall user system
        if {$name ni $names} { lappend names $name }
        lappend walls($name) [expr {$wall * 1000}]
        lappend cpus($name) [expr {($user + $system) * 1000}]
    }
    foreach name $names {
        puts [format "%s\t%.1f\t%.1f\t%.1f" $name [tcl::mathfunc::min {*}$walls($name)] \
                  [median $walls($name)] [median $cpus($name)]]
    }
}

# A step's duration is its time less the time of the step before it. The
# console's interpreter brings Tcl and Tk up again inside the console step:
# only the first tcl and tk are the main interpreter's.
proc steps {path} {
    set names {}
    foreach line [readLines $path] {
        set name [lindex $line 0]
        if {$name ni $names} { lappend names $name }
        set previous 0
        set seen {}
        foreach pair [lrange $line 1 end] {
            lassign [split $pair =] step at
            if {$step in $seen} continue
            lappend seen $step
            dict lappend durations($name) $step [expr {$at - $previous}]
            set previous $at
        }
    }
    foreach name $names {
        set fields [list $name]
        dict for {step values} $durations($name) {
            lappend fields [format %s=%.2f $step [median $values]]
        }
        puts [join $fields \t]
    }
}

proc last {path} {
    set names {}
    foreach line [readLines $path] {
        set name [lindex $line 0]
        if {$name ni $names} { lappend names $name }
        lappend ends($name) [lindex [split [lindex $line end] =] 1]
    }
    foreach name $names {
        puts [format "%s\t%.1f\t%.1f" $name [tcl::mathfunc::min {*}$ends($name)] [median $ends($name)]]
    }
}

proc part {library} {
    foreach {pattern part} {
        {libtcl*} Tcl {libtk*} Tk {libX* libxcb*} X {libfontconfig* libfreetype* libexpat* libz*} fonts
        {libc.so*} libc {{[[]kernel*}} kernel {ld-linux*} loader
    } {
        foreach glob $pattern { if {[string match $glob $library]} { return $part } }
    }
    return other
}

proc profile {rounds} {
    set names {}
    while {[gets stdin line] >= 0} {
        if {[string match #* $line] || [llength $line] != 3} continue
        lassign $line period name library
        # The runner and the pinning command are not measured.
        if {[string match rova_bench_inte* $name] || $name eq "taskset"} continue
        if {$name ni $names} { lappend names $name }
        set part [expr {$library eq $name ? "program" : [part $library]}]
        dict incr ns($name) $part $period
    }
    foreach name $names {
        set fields [list $name]
        foreach part {Tcl Tk X fonts libc kernel loader program other} {
            set value [expr {[dict exists $ns($name) $part] ? [dict get $ns($name) $part] : 0}]
            lappend fields [format %s=%.1f $part [expr {$value / 1e6 / $rounds}]]
        }
        puts [join $fields \t]
    }
}

set arguments [lassign $argv figure]
$figure {*}$arguments
