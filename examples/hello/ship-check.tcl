# Starts a shipped tree once, as an operator's machine would, and fails when
# its application does not load: a module loaded with `source` or from an
# .itcl file that is not shipped, a twin missing, a script error at start
# or in the first events after it. Run by rova-plain:
#
#   rova-plain ship-check.tcl SHIP          (SHIP holds bin/rova and tcl/*.tin)
#
# A copy of SHIP is started, from its bin/, with a start script of its own
# that hides Tk's windows, loads the application's rovaGUI.tin and reports
# the first error (or that none came once the start script had run and the
# events it left had been handled) to a file. Exit status 0: loaded
# without an error; 1: it failed, errorInfo on standard error; 2: usage.
wm withdraw .

proc fail {status text} {
    puts stderr "ship-check: $text"
    exit $status
}

if {$argc != 1} { fail 2 "usage: rova-plain ship-check.tcl SHIP" }
set ship [file normalize [lindex $argv 0]]
set windows [expr {$tcl_platform(platform) eq "windows"}]
set exe [expr {$windows ? ".exe" : ""}]
set rova [file join $ship bin rova$exe]
set protect [file join [file dirname [info nameofexecutable]] rova-protect$exe]
foreach {file what} [list $rova "the shipped rova" [file join $ship tcl rovaGUI.tin] "the start script's twin" \
                         $protect "rova-protect beside rova-plain"] {
    if {![file isfile $file]} { fail 1 "$file: not found ($what)" }
}

# The start script of the copy: the application's own is loaded as
# shipped_rovaGUI, everything else is as shipped.
set starter {
    catch {console hide}
    wm withdraw .
    proc shipCheckReport {status text} {
        set f [open ../ship-check.log w]
        fconfigure $f -encoding utf-8
        puts $f $text
        close $f
        exit $status
    }
    interp bgerror {} {apply {{message options} { shipCheckReport 1 [dict get $options -errorinfo] }}}
    after 60000 { shipCheckReport 1 "the application had not loaded after 60 seconds" }
    if {[catch {CryptSource ../tcl/shipped_rovaGUI.itcl} message options]} {
        shipCheckReport 1 [dict get $options -errorinfo]
    }
    # The events the start script left (after idle, after 0) run first.
    after idle {after 0 {shipCheckReport 0 loaded}}
}

set copy [file join [file dirname $ship] .ship-check-[file tail $ship]]
file delete -force $copy
file copy $ship $copy
file rename [file join $copy tcl rovaGUI.tin] [file join $copy tcl shipped_rovaGUI.tin]
set f [open [file join $copy rovaGUI.itcl] w]
puts $f $starter
close $f
exec $protect encipher -o [file join $copy tcl] [file join $copy rovaGUI.itcl]
file delete [file join $copy rovaGUI.itcl]

set here [pwd]
cd [file join $copy bin]
set started [catch {exec [file join $copy bin rova$exe]} said details]
cd $here
set log [file join $copy ship-check.log]
if {![file exists $log]} {
    file delete -force $copy
    fail 1 "$rova: ended without loading the application: $said"
}
set f [open $log]
fconfigure $f -encoding utf-8
set report [string trimright [read $f]]
close $f
file delete -force $copy
if {$started || $report ne "loaded"} {
    fail 1 "$ship: the application fails when started from the shipped tree:\n$report"
}
puts "ship-check: $ship: started once; the application loaded without an error"
exit 0
