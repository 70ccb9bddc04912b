# One test's outcome, read from the reports of the run that ran it (the
# harness's ROVA_REPORTS: a line for each test and for each test inside rova
# it ran), as a ctest test of its own: exit status 0 when it passed, 77 when
# it was skipped or not run there (ctest's SKIP_RETURN_CODE), 1 with what
# tcltest said of it when it failed.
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
set lines [split [read $f] \n]
close $f

# The outcomes of the test asked for (a test inside rova may run more than
# once), and the reports of its failures.
set outcomes {}
set failures {}
foreach line $lines {
    if {$line eq ""} continue
    set words [string map {\\\\ \\ \\n \n} $line]
    if {$inner eq ""} {
        lassign $words kind name outcome
        if {$kind ne "test" || $name ne $outer} continue
    } else {
        lassign $words kind name innerName outcome report
        if {$kind ne "inner" || $name ne $outer || $innerName ne $inner} continue
        if {$outcome eq "FAILED"} { lappend failures $report }
    }
    lappend outcomes $outcome
}

set what [expr {$inner eq "" ? $outer : "$inner in $outer"}]
if {"FAILED" in $outcomes} {
    puts "$what failed[expr {[llength $failures] ? ":\n[join $failures \n]" : ""}]"
    exit 1
}
if {"PASSED" in $outcomes} {
    puts "$what passed"
    exit 0
}
if {"SKIPPED" in $outcomes} {
    puts "$what skipped"
} else {
    puts "$what did not run in this build"
}
exit 77
