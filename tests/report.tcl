# One test's outcome, read from the reports of the run that ran it (the
# harness's ROVA_REPORTS), as a ctest test of its own: exit status 0 when it
# passed, 77 when it was skipped or not run there (ctest's SKIP_RETURN_CODE),
# 1 with what the report says when it failed.
#
#   tclsh report.tcl REPORTS TEST          a test of the file
#   tclsh report.tcl REPORTS TEST INNER    a test inside rova that TEST ran

lassign $argv reports outer inner
if {![file exists $reports]} {
    puts "no reports in $reports: the run of the file did not start"
    exit 1
}
set f [open $reports]
fconfigure $f -encoding utf-8
set text [read $f]
close $f

if {$inner eq ""} {
    set outcome ""
    foreach line [split $text \n] {
        if {[regexp {^test (\S+) (PASSED|FAILED|SKIPPED)$} $line -> name found] && $name eq $outer} {
            set outcome $found
        }
    }
    if {$outcome eq ""} {
        puts "$outer did not run in this build"
        exit 77
    }
    puts "$outer [string tolower $outcome]"
    exit [dict get {PASSED 0 SKIPPED 77 FAILED 1} $outcome]
}

# The reports of the scenarios that `outer` ran, each up to the next one's;
# of a failure, the lines tcltest wrote about it.
set outcomes {}
set shown {}
foreach section [lrange [split [string map [list \nscenario\  \u0000] \n$text] \u0000] 1 end] {
    set lines [split $section \n]
    if {[lindex $lines 0] ne $outer} continue
    set failure {}
    foreach line $lines {
        if {[regexp {^\+\+\+\+ (\S+) (PASSED|SKIPPED)} $line -> name outcome] && $name eq $inner} {
            lappend outcomes $outcome
        } elseif {[regexp {^==== (\S+) } $line -> name] && $name eq $inner} {
            lappend failure $line
            if {[string match "* FAILED" $line] && [llength $failure] > 1} {
                lappend outcomes FAILED
                lappend shown [join $failure \n]
                set failure {}
            }
        } elseif {[llength $failure]} {
            lappend failure $line
        }
    }
}
if {"FAILED" in $outcomes} {
    puts "$inner failed in $outer:\n[join $shown \n]"
    exit 1
}
if {"PASSED" in $outcomes} {
    puts "$inner passed in $outer"
    exit 0
}
if {"SKIPPED" in $outcomes} {
    puts "$inner skipped in $outer"
} else {
    puts "$inner did not run in $outer in this build"
}
exit 77
