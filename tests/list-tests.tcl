# Lists the tests of a tcltest file for ctest (tests/CMakeLists.txt): one
# line per test of the file itself, its name first, then the names of the
# tests that run inside rova for it. Those are the tests of the scenario
# files in the folder beside the file (FILE/*.tcl, harness::scenarioFile)
# whose first line, "# Run by: TEST ...", names it. Tests are read as Tcl
# reads commands, at any depth of braces; one whose name is made as the
# file runs (test $name) is left out, and a test of the file itself so
# named is refused: ctest runs each by its name alone.
#
#   tclsh list-tests.tcl FILE

# The commands of the script `text`, each whole, comments left out.
proc commands {text} {
    set commands {}
    set command ""
    foreach line [split $text \n] {
        append command $line \n
        if {![info complete $command]} continue
        set trimmed [string trim $command]
        if {$trimmed ne "" && ![string match #* $trimmed]} { lappend commands $trimmed }
        set command ""
    }
    return $commands
}

# The index of the character that ends the word of `text` that begins at
# `i`: its closing brace or quote, or the last character before white space,
# with brackets and backslashes taken as Tcl takes them.
proc wordEnd {text i} {
    set n [string length $text]
    set first [string index $text $i]
    if {$first eq "\{"} {
        set depth 0
        for {} {$i < $n} {incr i} {
            switch -- [string index $text $i] {
                \\ { incr i }
                \{ { incr depth }
                \} { if {[incr depth -1] == 0} { return $i } }
            }
        }
        return [expr {$n - 1}]
    }
    set brackets 0
    set quoted [expr {$first eq "\""}]
    if {$quoted} { incr i }
    for {} {$i < $n} {incr i} {
        set c [string index $text $i]
        if {$c eq "\\"} { incr i; continue }
        if {$c eq "\["} { incr brackets; continue }
        if {$c eq "\]" && $brackets > 0} { incr brackets -1; continue }
        if {$brackets > 0} continue
        if {$quoted && $c eq "\""} { return $i }
        if {!$quoted && [string is space $c]} { return [expr {$i - 1}] }
    }
    return [expr {$n - 1}]
}

# The words of the command `command`, each a pair: braced or plain, and its text.
proc words {command} {
    set words {}
    set n [string length $command]
    set i 0
    while {$i < $n} {
        if {[string is space [string index $command $i]]} { incr i; continue }
        if {[string range $command $i $i+1] eq "\\\n"} { incr i 2; continue }
        set end [wordEnd $command $i]
        if {[string index $command $i] eq "\{"} {
            lappend words [list braced [string range $command $i+1 $end-1]]
        } else {
            lappend words [list plain [string range $command $i $end]]
        }
        set i [expr {$end + 1}]
    }
    return $words
}

# The literal names of the tests of the script `text`, at any depth of braces.
proc testNames {text} {
    set names {}
    foreach command [commands $text] {
        set words [words $command]
        if {[lindex $words 0 1] eq "test" && [regexp {^[A-Za-z0-9_.:-]+$} [lindex $words 1 1]]} {
            lappend names [lindex $words 1 1]
        }
        foreach word $words {
            if {[lindex $word 0] eq "braced"} { lappend names {*}[testNames [lindex $word 1]] }
        }
    }
    return $names
}

# The tests of the file itself: its commands' tests, and those of the
# conditions and loops among them, whose names must be written out.
proc outerNames {text} {
    set names {}
    foreach command [commands $text] {
        set words [words $command]
        switch -- [lindex $words 0 1] {
            test {
                set name [lindex $words 1 1]
                if {![regexp {^[A-Za-z0-9_.:-]+$} $name]} {
                    puts stderr "[lindex $::argv 0]: the test $name is named as the file runs; ctest cannot run it alone"
                    exit 1
                }
                lappend names $name
            }
            if - foreach - for - while {
                foreach word [lrange $words 1 end] {
                    if {[lindex $word 0] eq "braced"} { lappend names {*}[outerNames [lindex $word 1]] }
                }
            }
        }
    }
    return $names
}

proc readText {path} {
    set f [open $path]
    fconfigure $f -encoding utf-8
    set text [read $f]
    close $f
    return $text
}

set file [lindex $argv 0]
# test of the file -> the tests of the scenario files that name it
set inner [dict create]
foreach scenario [lsort [glob -nocomplain -directory [file rootname $file] *.tcl]] {
    set text [readText $scenario]
    if {![regexp {^# Run by:([^\n]*)} $text -> runners]} {
        puts stderr "$scenario: its first line must be \"# Run by: TEST ...\", the tests of [file tail $file] that run it"
        exit 1
    }
    foreach runner $runners { dict lappend inner $runner {*}[testNames $text] }
}
set outers [outerNames [readText $file]]
dict for {runner -} $inner {
    if {$runner ni $outers} {
        puts stderr "[file rootname $file]: a scenario file names $runner, which is no test of [file tail $file]"
        exit 1
    }
}
foreach outer $outers {
    set names [expr {[dict exists $inner $outer] ? [lsort -unique [dict get $inner $outer]] : {}}]
    puts [join [list $outer {*}$names]]
}
