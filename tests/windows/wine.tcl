# Helpers of the Windows tests, on top of the end-to-end harness: rova.exe
# started in the background under Wine, its windows found and keys sent to
# them with xdotool, and the small Windows helper programs of this directory
# (launch, boxtext, resinfo, conout) run under the same Wine prefix.
#
# Environment (besides the harness's, set by cmake/parts/WindowsTests.cmake):
#   ROVA_TEST_LAUNCH, ROVA_TEST_BOXTEXT, ROVA_TEST_RESINFO, ROVA_TEST_CONOUT  the helpers
#   ROVA_NATIVE_STAGE  the Linux build's staged tree
#   ROVA_OBJDUMP       the cross objdump
source [file join [file dirname [file dirname [file normalize [info script]]]] e2e harness.tcl]

namespace eval wine {
    variable runs {}
}

# Windows programs write CRLF line ends.
proc wine::lines {text} {
    return [string map {\r\n \n} $text]
}

# Runs a Windows helper program under Wine; returns its output with LF line
# ends, or raises an error naming the status when it fails.
proc wine::helper {program args} {
    harness::ensureDisplay
    set out [exec -ignorestderr {*}$harness::runner $program {*}$args < /dev/null]
    return [lines $out]
}

# The fields of a shell link (.lnk) as lnkinfo (liblnk-utils) reads them:
# Local path, Description, Working directory, Command line arguments, Icon
# location and Icon index; "(no FIELD)" for a field the link lacks. Texts
# the link holds in 8 bits are read in `codePage` (lnkinfo -c, such as
# windows-1251) when one is given.
# lnkinfo newer than Debian 12's (20181227; Debian 13 has 20240423) escapes
# a text's backslashes (\\) and control characters (\xHH), and fails on the
# empty shell item that Wine writes for a link without a target, after the
# fields: those count.
proc wine::lnkFields {path {codePage ""}} {
    variable lnkinfoEscapes
    if {![info exists lnkinfoEscapes]} {
        set lnkinfoEscapes [expr {[regexp {lnkinfo (\d{8})} [exec -ignorestderr lnkinfo -V] -> day] && $day > 20181227}]
    }
    if {[catch {exec -ignorestderr lnkinfo {*}[expr {$codePage eq "" ? "" : [list -c $codePage]}] $path} out]
            && !($lnkinfoEscapes && [string match "*\nLink target identifier:\n*" $out])} {
        error "lnkinfo $path: $out"
    }
    return [lmap key {{Local path} Description {Working directory} {Command line arguments}
                      {Icon location} {Icon index}} {
        if {![regexp -line "^\\t$key\\t*: ?(.*)\$" $out -> value]} { set value "(no $key)" }
        if {$lnkinfoEscapes} { set value [subst -nocommands -novariables $value] }
        set value
    }]
}

# A tree like harness::tree, from which `remove` (paths relative to the
# tree, such as lib/tk8.6) are taken away again.
proc wine::treeWithout {scripts remove} {
    set root [harness::tree $scripts]
    foreach path $remove { file delete -force [file join $root $path] }
    return $root
}

# Starts rova from root/bin in the background; its standard output comes back
# through a pipe, its standard error goes to root/stderr.txt. Returns a handle
# for wine::collect.
proc wine::start {root arguments {timeout 120}} {
    harness::ensureDisplay
    set program [file join $root bin $harness::exe]
    set here [pwd]
    cd [file join $root bin]
    set pipe [open |[list timeout -k 5 $timeout {*}$harness::runner $program {*}$arguments \
                        < /dev/null 2> [file join $root stderr.txt]] r]
    cd $here
    return [dict create pipe $pipe root $root]
}

# Waits for a started rova to end: a dict of status, stdout and stderr.
proc wine::collect {handle} {
    set pipe [dict get $handle pipe]
    set stdout [read $pipe]
    set status 0
    if {[catch {close $pipe} message details]} {
        set code [dict get $details -errorcode]
        set status [expr {[lindex $code 0] eq "CHILDSTATUS" ? [lindex $code 2] : "failed: $message"}]
    }
    set stderr [harness::readFile [file join [dict get $handle root] stderr.txt]]
    return [dict create status $status stdout $stdout stderr $stderr]
}

# Ends a started rova that is still running (through its timeout command,
# which hands the signal on), then collects it.
proc wine::stop {handle} {
    catch {exec kill -TERM {*}[pid [dict get $handle pipe]]}
    return [collect $handle]
}

# The X window whose whole name is `name`, waited for up to `seconds`;
# empty when none appeared. Only xdotool's status counts, not its warnings
# on stderr; and as a search can fail at once when a window it walks past is
# destroyed meanwhile (a message box just after its Return), a failed search
# is tried again until the time is up.
proc wine::awaitWindow {name {seconds 60}} {
    set pattern "^[string map {( \\( ) \\) . \\. * \\* + \\+ ? \\? \[ \\\[ \] \\\]} $name]\$"
    set deadline [expr {[clock milliseconds] + 1000 * $seconds}]
    while {[set left [expr {$deadline - [clock milliseconds]}]] > 0} {
        set limit [expr {max(1, ($left + 999) / 1000)}]
        if {![catch {exec -ignorestderr timeout $limit xdotool search --sync --onlyvisible --name $pattern} found]} {
            set window [lindex [split $found \n] 0]
            variable named
            dict set named $window $name
            return $window
        }
        after 200
    }
    return ""
}

# What the message box of caption `caption` shows, as seen by Windows: a dict
# of icon (1 when it shows one), topmost (1 when it stays above other
# windows) and text.
proc wine::boxText {caption} {
    if {[catch {helper $::env(ROVA_TEST_BOXTEXT) $caption 30} out]} {
        return [dict create icon none topmost none text "no box: $out"]
    }
    set lines [split $out \n]
    set icon [lindex [split [lindex $lines 0]] 1]
    set topmost [lindex [split [lindex $lines 1]] 1]
    return [dict create icon $icon topmost $topmost \
                text [subst -nocommands -novariables [string trimright [join [lrange $lines 2 end] \n] \n]]]
}

# Presses Return in the window, as a person closes a message box. Wine 10
# (Debian 13) can put a box it shows in another X window than the one first
# found: a key the old one no longer takes goes to the window of the same
# name found again, until none is left.
proc wine::pressReturn {window} {
    variable named
    for {set try 0} {$try < 10} {incr try} {
        if {![catch {exec -ignorestderr xdotool key --window $window Return} failure]} return
        if {![dict exists $named $window]} break
        set window [awaitWindow [dict get $named $window] 5]
        if {$window eq ""} return
    }
    error "no window took Return: $failure"
}

# The staged rova meets a message box: waits for the box of `caption`, reads
# it, dismisses it and waits for rova to end. Returns the run's dict with
# window (the X window, empty when no box came), icon, topmost and text added.
proc wine::runToBox {root arguments caption} {
    set handle [start $root $arguments]
    set window [awaitWindow $caption]
    if {$window eq ""} {
        set result [stop $handle]
        return [dict merge $result [dict create window "" icon none topmost none text "no box"]]
    }
    set shown [boxText $caption]
    pressReturn $window
    set result [collect $handle]
    return [dict merge $result $shown [dict create window $window]]
}
