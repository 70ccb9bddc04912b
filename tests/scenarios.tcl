# Lists the tests of a tcltest file for ctest (tests/CMakeLists.txt): one
# line per test of the file itself, its name first, then the names of the
# tests that run inside rova for it (harness.tcl's scenarios). Those are the
# tests written in its own text and in the scenario texts it names, as
# variables or procedures of the file set earlier (`set firstRun {... test
# ...}`), each only once. Names made while the file runs (test $name, test
# start-$kind) are left out.
#
#   tclsh scenarios.tcl FILE

# The file's top-level commands, each whole.
proc commands {text} {
    set commands {}
    set command ""
    foreach line [split $text \n] {
        append command $line \n
        if {[info complete $command]} {
            if {[string trim $command] ne ""} { lappend commands $command }
            set command ""
        }
    }
    return $commands
}

# A test of the file itself must have its name written out: ctest runs it
# alone by that name (-match), and one named only as the file runs never would.
proc unnamed {name} {
    if {![regexp {^[A-Za-z0-9_.:-]+$} $name]} {
        puts stderr "[lindex $::argv 0]: the test $name is named as the file runs; ctest cannot run it alone"
        exit 1
    }
}

# The literal names of the tests written in `text` at any depth but the top.
proc innerNames {text} {
    lmap {- name} [regexp -all -inline -line {^\s+test\s+([A-Za-z0-9_.:-]+)(?:\s|$)} $text] { set name }
}

# The variables `text` names as $name or $::name, and the procedures of the
# file it calls.
proc named {text} {
    set names [lmap {- name} [regexp -all -inline {\$(?:::)?([A-Za-z_][A-Za-z0-9_]*)} $text] { set name }]
    foreach word [lsort -unique [regexp -all -inline {[A-Za-z_:][A-Za-z0-9_:]*} $text]] {
        if {[string trimleft $word :] in $::procedures} { lappend names [string trimleft $word :] }
    }
    return [lsort -unique $names]
}

# The test `name` with the inner tests of `text` and of all it names, each once.
proc outer {name text} {
    set inner [innerNames $text]
    set pending [named $text]
    set seen {}
    while {[llength $pending]} {
        set pending [lassign $pending next]
        if {$next in $seen || ![dict exists $::texts $next]} continue
        lappend seen $next
        lappend inner {*}[dict get $::texts $next inner]
        lappend pending {*}[dict get $::texts $next named]
    }
    set unique {}
    foreach test $inner { if {$test ni $unique} { lappend unique $test } }
    puts [join [list $name {*}$unique]]
}

set f [open [lindex $argv 0]]
set text [read $f]
close $f

# name -> what the text of a variable or procedure holds: its own tests and
# what it names.
set texts [dict create]
set procedures {}
foreach command [commands $text] {
    if {[regexp {^set\s+([A-Za-z_][A-Za-z0-9_]*)\s} $command -> name]} {
        # A variable set again keeps what it held before (set x [string map ... $x]).
        set inner [expr {[dict exists $texts $name] ? [dict get $texts $name inner] : {}}]
        dict set texts $name [dict create inner [concat $inner [innerNames $command]] \
            named [lsearch -all -inline -not -exact [named $command] $name]]
    } elseif {[regexp {^proc\s+([A-Za-z_][A-Za-z0-9_:]*)\s} $command -> name]} {
        dict set texts $name [dict create inner [innerNames $command] named [named $command]]
        lappend procedures $name
    } elseif {[regexp {^test\s+(\S+)} $command -> name]} {
        unnamed $name
        outer $name $command
    } elseif {[regexp {^(if|foreach|for|while)\s} $command]} {
        # Tests in a condition or loop of the file: those one level in.
        foreach {- name} [regexp -all -inline -line {^    test\s+(\S+)} $command] {
            unnamed $name
            outer $name ""
        }
    }
}
