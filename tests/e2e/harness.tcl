# End-to-end test harness: runs the real rova from a staged tree of its own.
#
# Each scenario is a start script that runs inside rova. It is protected with
# rova-protect into tcl/rovaGUI.tin (or any other name) of a fresh temporary
# tree whose bin/ holds a copy of rova, and rova is started from bin/, as a
# user starts it. Checks inside rova are tcltest tests; their report goes to
# ../results.txt and ../errors.txt, which the outer test reads. One rova start per scenario.
#
# Environment:
#   ROVA_STAGE    the staged tree to copy bin/ from (build/stage)
#   ROVA_PROTECT  rova-protect that runs here (default: $ROVA_STAGE/bin/rova-protect)
#   ROVA_RUNNER   a command to start rova with (e.g. "wine"), empty for none
#   ROVA_EXE      the program's file name in bin/ (default rova)
#   ROVA_REPORTS  a file to write each test's outcome and each scenario's
#                 report to, for ctest's tests of one behaviour (tests/report.tcl)

package require Tcl 8.6
package require tcltest 2.5
namespace import ::tcltest::*

namespace eval harness {
    variable stage [file normalize $::env(ROVA_STAGE)]
    variable protect [expr {[info exists ::env(ROVA_PROTECT)] ? $::env(ROVA_PROTECT)
                            : [file join $stage bin rova-protect]}]
    variable runner [expr {[info exists ::env(ROVA_RUNNER)] ? $::env(ROVA_RUNNER) : ""}]
    variable exe [expr {[info exists ::env(ROVA_EXE)] ? $::env(ROVA_EXE) : "rova"}]
    variable trees {}
    variable xvfb {}
    variable xvfbDisplay {}
    variable displays {}
    variable here [file dirname [file normalize [info script]]]
}

# Constraints of every test file: the instrument simulator is built (the
# hidapi it stands for is preloaded from ROVA_SIM); the program is the
# Windows build's or the Linux build's; the scripts are to see the POSIX
# platform (ROVA_EXPECT_LINUX, 0 for the Windows build).
testConstraint simulator [expr {[info exists ::env(ROVA_SIM)] && [file exists $::env(ROVA_SIM)]}]
testConstraint windowsBuild [expr {[file extension $harness::exe] eq ".exe"}]
testConstraint linuxBuild [expr {![testConstraint windowsBuild]}]
testConstraint posixBuild [expr {![info exists ::env(ROVA_EXPECT_LINUX)] || $::env(ROVA_EXPECT_LINUX)}]

# The folder temporary files go to: TMPDIR, else /tmp (read at each call, as
# withTemporary changes it).
proc harness::temporary {} {
    return [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
}

# A test file's own folder, rova-NAME-PID in the temporary folder, made.
proc harness::folder {name} {
    set folder [file join [temporary] rova-$name-[pid]]
    file mkdir $folder
    return $folder
}

# Evaluates `body` in the caller with TMPDIR naming `folder`, so that the
# trees it makes are made there; TMPDIR is put back afterwards.
proc harness::withTemporary {folder body} {
    set saved [expr {[info exists ::env(TMPDIR)] ? [list $::env(TMPDIR)] : {}}]
    set ::env(TMPDIR) $folder
    try {
        uplevel 1 $body
    } finally {
        if {$saved eq ""} { unset ::env(TMPDIR) } else { set ::env(TMPDIR) [lindex $saved 0] }
    }
}

# Starts a private X server with a screen of `size` (WIDTHxHEIGHT), of
# `dpi` dots an inch where given, and points DISPLAY at it; returns the pipe
# that holds it (stopDisplay ends it).
proc harness::startDisplay {size {dpi ""}} {
    set resolution [expr {$dpi eq "" ? {} : [list -dpi $dpi]}]
    set pipe [open |[list Xvfb -displayfd 1 -screen 0 ${size}x24 {*}$resolution -nolisten tcp 2>@1] r]
    # Xvfb may warn before it writes the display number.
    set said {}
    while {[gets $pipe line] >= 0 && ![string is integer -strict $line]} { lappend said $line }
    if {![string is integer -strict $line]} {
        error "cannot start Xvfb: [join $said \n]"
    }
    set ::env(DISPLAY) :$line
    lappend harness::displays :$line
    return $pipe
}

proc harness::stopDisplay {pipe} {
    catch {exec kill {*}[pid $pipe]}
    catch {close $pipe}
}

# Evaluates `body` in the caller on a private X server with a screen of
# `size` and openbox managing its windows, as an operator's desktop has a
# window manager.
proc harness::withWindowManager {size body {dpi ""}} {
    withDisplay $size {
        set manager [open |[list openbox --sm-disable 2>@1] r]
        after 1000
        try {
            uplevel 1 $body
        } finally {
            catch {exec kill {*}[pid $manager]}
            catch {close $manager}
        }
    } $dpi
}

# Points DISPLAY at a private X server of the test file's own (started at
# the first call) unless it names one the harness started. Never a display
# the file was given: other tests may share it, where Tk would name the
# second rova "rova #2" and a search for a window could find another test's.
proc harness::ensureDisplay {} {
    variable xvfb
    variable xvfbDisplay
    variable displays
    if {[info exists ::env(DISPLAY)] && $::env(DISPLAY) in $displays} return
    if {$xvfb eq ""} {
        set xvfb [startDisplay 1280x1024]
        set xvfbDisplay $::env(DISPLAY)
    } else {
        set ::env(DISPLAY) $xvfbDisplay
    }
}

# Evaluates `body` in the caller on a private X server with a screen of
# `size` (and `dpi`, see startDisplay); DISPLAY is put back afterwards.
proc harness::withDisplay {size body {dpi ""}} {
    set saved [expr {[info exists ::env(DISPLAY)] ? [list $::env(DISPLAY)] : {}}]
    set pipe [startDisplay $size $dpi]
    try {
        uplevel 1 $body
    } finally {
        stopDisplay $pipe
        if {$saved eq ""} { unset ::env(DISPLAY) } else { set ::env(DISPLAY) [lindex $saved 0] }
    }
}

# A fresh tree: bin/ with the program (and what the stage has beside it),
# tcl/ with each script of `scripts` (a dict of file name -> text) protected.
proc harness::tree {scripts} {
    variable stage
    variable protect
    variable trees
    set root [file join [temporary] rova-e2e-[pid]-[clock clicks]]
    file mkdir [file join $root bin] [file join $root tcl] [file join $root plain]
    foreach file [glob -directory [file join $stage bin] *] {
        file copy $file [file join $root bin]
    }
    foreach otherDir [glob -nocomplain -types d -directory $stage *] {
        if {[file tail $otherDir] ni {bin tcl}} { file copy $otherDir $root }
    }
    dict for {name text} $scripts {
        set plain [file join $root plain $name]
        writeFile $plain $text
        exec $protect encipher -o [file join $root tcl] $plain
    }
    lappend trees $root
    return $root
}

# Copies the staged tree's protected scripts (the application's own, made
# by the build from app/) into the tree's tcl/. One that has the name of a
# scenario script is copied as shipped_NAME.tin, so that the scenario can
# load it with `CryptSource ../tcl/shipped_NAME.itcl` and test it.
proc harness::shipped {root taken} {
    variable stage
    foreach script [glob -nocomplain -directory [file join $stage tcl] *.tin] {
        set name [file tail $script]
        if {"[file rootname $name].itcl" in $taken} { set name shipped_$name }
        file copy -force $script [file join $root tcl $name]
    }
}

proc harness::shellQuote {word} {
    return '[string map {' '\\''} $word]'
}

# Writes `text` to `path` in UTF-8, making its folder first.
proc harness::writeFile {path text {translation lf}} {
    file mkdir [file dirname $path]
    set f [open $path w]
    fconfigure $f -translation $translation -encoding utf-8
    puts -nonewline $f $text
    close $f
}

proc harness::readFile {path} {
    set f [open $path r]
    fconfigure $f -encoding utf-8
    set text [read $f]
    close $f
    return $text
}

# The values of a key file by name: base-run-1, base-run-2 and key-string,
# in the file's order.
proc harness::keyValues {path} {
    set values [dict create]
    foreach line [split [readFile $path] \n] {
        if {[regexp {^(base-run-1|base-run-2|key-string)\s*=\s*(\S+)$} $line -> name value]} {
            dict set values $name $value
        }
    }
    return $values
}

# The host's commands, in the order of its command table
# (src/host/extension_table.json), which the build reads too.
proc harness::commandNames {} {
    package require json
    variable here
    set table [readFile [file join [file dirname [file dirname $here]] src host extension_table.json]]
    return [lmap row [json::json2dict $table] { dict get $row name }]
}

# Windows has no LD_PRELOAD: a DLL found beside the program is loaded in
# place of the one of that name elsewhere. So for a Windows program a
# preloaded .dll (the simulator's hidapi.dll) is copied into the tree's bin/
# under its own name, and LD_PRELOAD is left out. Returns the environment
# changes that remain.
proc harness::windowsPreload {root changes} {
    variable exe
    if {[file extension $exe] ne ".exe" || ![dict exists $changes LD_PRELOAD]} {
        return $changes
    }
    foreach library [dict get $changes LD_PRELOAD] {
        if {[file extension $library] eq ".dll"} {
            file copy -force $library [file join $root bin [file tail $library]]
        }
    }
    return [dict remove $changes LD_PRELOAD]
}

# Runs rova from tree/bin with `arguments`; returns a dict with status,
# stdout and stderr. Options: -timeout seconds (default 30), -env dict of
# extra environment variables (a value of {} removes the variable), -tty 1
# to start it on a pseudo-terminal (its output then arrives as stdout).
# A run that names none of the user's folders gets its own in the tree: a
# dashboard holds a lock in its data folder, so runs sharing the real home
# (tests started together, or the developer's own rova) would stop each other.
proc harness::run {root arguments args} {
    variable runner
    variable exe
    array set options {-timeout 30 -env {} -tty 0}
    array set options $args
    if {![dict exists $options(-env) HOME] && ![dict exists $options(-env) XDG_CONFIG_HOME]
            && ![dict exists $options(-env) XDG_DATA_HOME]} {
        set options(-env) [dict merge [dict create XDG_CONFIG_HOME [file join $root config] \
            XDG_DATA_HOME [file join $root data]] $options(-env)]
    }
    ensureDisplay
    set options(-env) [windowsPreload $root $options(-env)]
    # Only the variables named are changed and put back: Tcl's env array
    # loses track of the process environment when it is reset whole.
    set saved {}
    dict for {name value} $options(-env) {
        if {[info exists ::env($name)]} { dict set saved $name $::env($name) }
        if {$value eq ""} { unset -nocomplain ::env($name) } else { set ::env($name) $value }
    }
    set program [file join $root bin $exe]
    set command [list timeout -k 5 $options(-timeout) {*}$runner $program {*}$arguments]
    if {$options(-tty)} {
        # The shell that script starts execs timeout, which then leads the
        # terminal's session: a timeout that is only the shell's child
        # (dash's, where SHELL is unset) puts itself in a background process
        # group, and the program stops at its first use of the terminal.
        set command [list script -qefc "exec [join [lmap word $command {shellQuote $word}]]" /dev/null]
    }
    set out [file join $root stdout.txt]
    set err [file join $root stderr.txt]
    set here [pwd]
    cd [file join $root bin]
    set status 0
    if {[catch {exec {*}$command < /dev/null > $out 2> $err} message details]} {
        set code [dict get $details -errorcode]
        if {[lindex $code 0] eq "CHILDSTATUS"} {
            set status [lindex $code 2]
        } else {
            set status "failed: $message"
        }
    }
    cd $here
    dict for {name value} $options(-env) {
        if {[dict exists $saved $name]} {
            set ::env($name) [dict get $saved $name]
        } else {
            unset -nocomplain ::env($name)
        }
    }
    return [dict create status $status stdout [readFile $out] stderr [readFile $err]]
}

# The checks of `table` that do not hold, each as its name and what came
# out: rows of name, whether it holds, what came out. A test whose result is
# this list ({} when all hold) names in its failure what failed and how.
proc harness::failedChecks {table} {
    lmap {name holds outcome} $table {
        if {$holds} continue
        list $name $outcome
    }
}

# The text of the procedure `name` of the harness, as a script that defines
# it in a scenario under its last name.
proc harness::procedureText {name} {
    list proc [namespace tail $name] [lmap argument [info args $name] {
        expr {[info default $name $argument value] ? [list $argument $value] : $argument}
    }] [info body $name]
}

# A script that traces tcltest's test at the outermost level: as a test
# begins, the command prefix `began` is called with its name; as it ends,
# `ended` with its name and outcome, PASSED, FAILED or SKIPPED (from
# tcltest's counts before and after it). The test files' tests are traced
# so here, and each scenario's tests inside rova by its prologue.
proc harness::outcomeTracer {began ended} {
    return [string map [list @BEGAN@ [list $began] @ENDED@ [list $ended]] {
        namespace eval ::outcomes {
            variable depth 0
            variable counts {}
        }
        proc ::outcomes::starts {command operation} {
            variable depth
            variable counts
            if {[incr depth] > 1} return
            set counts [array get ::tcltest::numTests]
            {*}@BEGAN@ [lindex $command 1]
        }
        proc ::outcomes::ends {command code result operation} {
            variable depth
            variable counts
            if {[incr depth -1] > 0} return
            foreach outcome {Failed Skipped Passed} {
                if {$::tcltest::numTests($outcome) > [dict get $counts $outcome]} {
                    {*}@ENDED@ [lindex $command 1] [string toupper $outcome]
                    return
                }
            }
        }
        trace add execution ::tcltest::test enter ::outcomes::starts
        trace add execution ::tcltest::test leave ::outcomes::ends
    }]
}

# The text every scenario script starts with: tcltest inside rova, its
# report written to ../results.txt and ../errors.txt, each test's outcome
# to ../outcomes.txt, one line each (harness::outcomes reads it), and
# failedChecks.
proc harness::prologue {} {
    return [string cat [procedureText harness::failedChecks] {
        package require tcltest 2.5
        namespace import ::tcltest::*
        tcltest::configure -verbose {body error pass skip} -outfile ../results.txt -errfile ../errors.txt
        # A test's line: its name, outcome, and where in results.txt its
        # report is (bytes from, to).
        set ::outcomesFile [file normalize ../outcomes.txt]
        proc ::testBegins {name} { set ::testReportFrom [tell [tcltest::outputChannel]] }
        proc ::testEnds {name outcome} {
            set f [open $::outcomesFile a]
            fconfigure $f -encoding utf-8
            puts $f [list $name $outcome $::testReportFrom [tell [tcltest::outputChannel]]]
            close $f
        }
    } [outcomeTracer ::testBegins ::testEnds] {
        # tcltest's cleanupTests would exit a Tk application itself, so the
        # totals are written here; then `ending` ends rova (a scenario may
        # end it otherwise, as an operator or the system would).
        proc ::finishScenario {{ending {exit 0}}} {
            set out [tcltest::outputChannel]
            foreach total {Total Passed Skipped Failed} {
                puts -nonewline $out "\t$total\t$tcltest::numTests($total)"
            }
            puts $out ""
            close $out
            close [tcltest::errorChannel]
            uplevel #0 $ending
        }
    }]
}

# Helpers for scenario scripts that wait on the event loop: waitFor runs
# it until `condition` (an expression, evaluated in the caller's scope)
# holds, and answers 0 when it still does not after `seconds`; pass runs it
# for `ms`; readFile and writeFile read and write a UTF-8 file.
proc harness::waitingHelpers {} {
    return [string cat {
        proc waitFor {condition {seconds 20}} {
            set deadline [expr {[clock milliseconds] + $seconds * 1000}]
            while {![uplevel 1 [list expr $condition]]} {
                if {[clock milliseconds] > $deadline} { return 0 }
                after 50 {set ::tick 1}
                vwait ::tick
            }
            return 1
        }
        proc pass {ms} {
            after $ms {set ::tick 1}
            vwait ::tick
        }
    } [join [lmap name {readFile writeFile} { procedureText harness::$name }] \n] \n]
}

# The text of the scenario NAME.tcl of the folder beside the test file
# (tests/e2e/FILE/ for FILE.test): tests to run inside rova. Its first line
# names the tests of the file that run it ("# Run by: TEST ..."), which
# tests/list-tests.tcl reads for ctest; a test it does not name is refused
# (read as the file is loaded, before its tests, it is not checked).
proc harness::scenarioFile {name} {
    variable current
    set path [file join [file rootname [file normalize $::argv0]] $name.tcl]
    set text [readFile $path]
    if {![regexp {^# Run by:([^\n]*)} $text -> runners] || ($current ne "" && $current ni $runners)} {
        error "$path: its first line names the tests that run it, and $current is not among them"
    }
    return $text
}

# A start script that runs `checks` (tcltest tests) in the shipped dashboard
# (tcl/shipped_rovaGUI.tin; for harness::scenario with -shipped 1 -finish {}):
# the waiting helpers, the scripts of the list -before (helpers and settings
# of the test file), the dashboard, the script -after, then `checks` from the
# event loop once it runs, and the report. With -bgerror 1 an error in the
# background ends the run at once, with the reason in the report (standard
# error is Tk's console here); the dashboard installs its own handler, and
# this one takes its place once the dashboard is loaded. -ending is the
# script that ends rova after the report (see finishScenario).
proc harness::driver {checks args} {
    array set options {-before {} -after {} -bgerror 0 -ending {exit 0}}
    array set options $args
    set after $options(-after)
    if {$options(-bgerror)} {
        set after "interp bgerror {} testBackgroundError\n$after"
        set options(-before) [linsert $options(-before) 0 {
            proc testBackgroundError {message options} {
                puts [tcltest::errorChannel] "background error: [dict get $options -errorinfo]"
                flush [tcltest::errorChannel]
                exit 3
            }
        }]
    }
    return [join [list [waitingHelpers] {*}$options(-before) "CryptSource ../tcl/shipped_rovaGUI.itcl" \
                      $after "proc checks {} {\n$checks\n}" \
                      "after 0 {checks; finishScenario [list $options(-ending)]}"] \n]
}

# Runs `body` (tcltest tests) inside rova, started with `arguments`, as the
# start script `scriptName`. Returns the run's dict with what the tests
# inside rova reported (see reported). Options: -scripts, a dict of further scripts for tcl/;
# -finish {}, when the body itself calls finishScenario later (for instance
# from install_gui); -tty, to give rova a terminal as standard input;
# -files, a dict of plain files to write into the tree's root first;
# -shipped 1, to add the application's own protected scripts (see shipped).
proc harness::scenario {body args} {
    array set options {-arguments {} -script rovaGUI.itcl -scripts {} -timeout 60 -env {}
                       -finish finishScenario -tty 0 -files {} -shipped 0}
    array set options $args
    set scripts [dict merge $options(-scripts) \
        [dict create $options(-script) "[prologue]\n$body\n$options(-finish)"]]
    set root [tree $scripts]
    if {$options(-shipped)} { shipped $root [dict keys $scripts] }
    dict for {name text} $options(-files) { writeFile [file join $root $name] $text }
    return [reported $root [run $root $options(-arguments) -timeout $options(-timeout) -env $options(-env) \
                                -tty $options(-tty)]]
}

# The dict `result` of a run in the tree `root` with what its tests inside
# rova reported: "report", tcltest's whole report, "outcomes" (see
# outcomes), and "root".
proc harness::reported {root result} {
    set report ""
    foreach name {results.txt errors.txt} {
        set file [file join $root $name]
        if {[file exists $file]} { append report [readFile $file] }
    }
    dict set result report [expr {$report ne "" ? $report : "(no report)"}]
    dict set result outcomes [outcomes $root]
    dict set result root $root
    return $result
}

# The outcomes of the tests a scenario ran in the tree `root`, in the order
# they ran: name, outcome, and of a test that failed its report.
proc harness::outcomes {root} {
    set file [file join $root outcomes.txt]
    if {![file exists $file]} { return {} }
    set f [open [file join $root results.txt] rb]
    set results [read $f]
    close $f
    set outcomes {}
    foreach line [split [string trimright [readFile $file] \n] \n] {
        lassign $line name outcome from to
        set report [expr {$outcome eq "FAILED"
                          ? [encoding convertfrom utf-8 [string range $results $from [expr {$to - 1}]]] : ""}]
        lappend outcomes $name $outcome [string trim $report \n]
    }
    return $outcomes
}

# "ok" when the inner tests ran, all passed and rova exited 0; otherwise the
# whole report, so a failure shows what went wrong inside rova.
proc harness::verdict {result} {
    set report [dict get $result report]
    if {[dict exists $result outcomes]} {
        foreach {name outcome failure} [dict get $result outcomes] {
            record inner $harness::current $name $outcome $failure
        }
    }
    if {[dict get $result status] == 0
            && [regexp {Total\s+(\d+)\s+Passed\s+(\d+)\s+Skipped\s+\d+\s+Failed\s+0} $report -> total passed]
            && $total > 0 && $passed > 0} {
        return ok
    }
    return "status [dict get $result status]\nreport:\n$report\nstdout:\n[dict get $result stdout]\nstderr:\n[dict get $result stderr]"
}

# Each test's outcome and that of each test inside rova it ran go to
# ROVA_REPORTS, so that ctest can show every test and every test inside rova
# as one of its own (tests/CMakeLists.txt, read by tests/report.tcl): a line
# each, a list of the words test, TEST, OUTCOME or inner, TEST, INNER,
# OUTCOME, REPORT, where OUTCOME is PASSED, FAILED or SKIPPED and REPORT, of a
# failed test, what tcltest said of it (each newline as \n, each backslash
# doubled, so that the line is one).
namespace eval harness {
    variable reports [expr {[info exists ::env(ROVA_REPORTS)] ? $::env(ROVA_REPORTS) : ""}]
    variable current ""
    if {$reports ne ""} {
        file mkdir [file dirname $reports]
        close [open $reports w]
    }
}

# Writes the line of the words `args` to ROVA_REPORTS.
proc harness::record {args} {
    variable reports
    if {$reports eq ""} return
    set f [open $reports a]
    fconfigure $f -encoding utf-8
    puts $f [string map {\\ \\\\ \n \\n} $args]
    close $f
}

# The name of the test that runs, for verdict and scenarioFile, and its outcome.
proc harness::testEnded {name outcome} {
    variable current ""
    record test $name $outcome
}
eval [harness::outcomeTracer {set ::harness::current} harness::testEnded]

# Ends a test file: removes its trees and exits non-zero when a test failed.
proc harness::finish {} {
    variable trees
    foreach root $trees { file delete -force $root }
    set trees {}
    removeWinePrefix
    variable xvfb
    if {$xvfb ne ""} {
        stopDisplay $xvfb
        set xvfb {}
    }
    set failed $::tcltest::numTests(Failed)
    set passed $::tcltest::numTests(Passed)
    cleanupTests
    # Run for ctest's tests of one behaviour (ROVA_REPORTS), a run in which
    # no test passed or failed, every one skipped or none named by -match
    # (a test of the other build's branch), is itself skipped: status 77.
    variable reports
    exit [expr {$failed > 0 ? 1 : $reports ne "" && $passed == 0 ? 77 : 0}]
}

# Windows programs under Wine: when ROVA_WINE_PRIVATE is 1, the test file
# runs them in a private prefix made from WINEPREFIX (tests/windows/wine-prefix),
# so that what they write (settings, links, the registry) is gone afterwards
# and test files running side by side never meet.
namespace eval harness {
    variable winePrefix {}
    variable winePrefixTool [file join [file dirname $here] windows wine-prefix]
}

proc harness::makeWinePrefix {} {
    variable winePrefix
    variable winePrefixTool
    if {![info exists ::env(ROVA_WINE_PRIVATE)] || !$::env(ROVA_WINE_PRIVATE)} return
    set base $::env(WINEPREFIX)
    set winePrefix [file join [file dirname $base] wineprefix-tests \
                        [file rootname [file tail $::argv0]]-[pid]]
    exec $winePrefixTool create $base $winePrefix
    set ::env(WINEPREFIX) $winePrefix
}

proc harness::removeWinePrefix {} {
    variable winePrefix
    variable winePrefixTool
    if {$winePrefix eq ""} return
    exec $winePrefixTool remove $winePrefix
    set winePrefix {}
}

harness::makeWinePrefix

