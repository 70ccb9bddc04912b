# rova-protect's refusals, messages and exit statuses, the twin it writes
# while another run writes the same one, and standard output that fails.
# Shared by the Linux tool (protect_tool.test) and rova-protect.exe under
# Wine (tests/windows/protect_tool.test). The caller sets:
#   protectTool::command  the words that start the tool
#   protectTool::reasons  the system's texts for @NOENT@, @ACCES@ and @NOSPC@
# and the tcltest constraints posix, windows and permissions.

namespace eval protectTool {
    variable command {}
    variable reasons {}
    variable base [harness::temporary]
}

# Runs the tool in `dir` with `args`, standard output to `out` (relative to
# dir, or a device such as /dev/full). Returns exit status, stdout, stderr,
# with Windows line ends made LF. The option -nobody runs it as the user
# nobody when this process is root (so that permissions apply); -small lets
# it write files of at most 4096 bytes, as a nearly full disk would (with
# SIGXFSZ ignored, a longer write fails with EFBIG); -closed starts it with
# standard output closed.
proc protectTool::run {dir args} {
    variable command
    set prefix {}
    if {[lindex $args 0] eq "-nobody"} {
        set args [lrange $args 1 end]
        if {[exec id -u] == 0} { set prefix {setpriv --reuid=nobody --regid=nogroup --clear-groups} }
    } elseif {[lindex $args 0] eq "-closed"} {
        set args [lrange $args 1 end]
        set prefix [list sh -c {exec "$@" >&-} sh]
    } elseif {[lindex $args 0] eq "-small"} {
        set args [lrange $args 1 end]
        set prefix [list sh -c {trap '' XFSZ; ulimit -f 8; exec "$@"} sh]
    }
    set out out.txt
    if {[lindex $args 0] eq "-out"} {
        set out [lindex $args 1]
        set args [lrange $args 2 end]
    }
    set here [pwd]
    cd $dir
    set status 0
    if {[catch {exec {*}$prefix {*}$command {*}$args < /dev/null > $out 2> err.txt} message details]} {
        set code [dict get $details -errorcode]
        set status [expr {[lindex $code 0] eq "CHILDSTATUS" ? [lindex $code 2] : $message}]
    }
    set stdout [expr {$out eq "out.txt" ? [harness::readFile out.txt] : ""}]
    set result [list $status [string map {\r\n \n} $stdout] [string map {\r\n \n} [harness::readFile err.txt]]]
    file delete out.txt err.txt
    cd $here
    return $result
}

proc protectTool::writeBytes {path bytes} {
    set f [open $path wb]
    puts -nonewline $f $bytes
    close $f
}

proc protectTool::readBytes {path} {
    set f [open $path rb]
    set bytes [read $f]
    close $f
    return $bytes
}

# A script of about `kilobytes` KB that sets `version`.
proc protectTool::bigScript {version kilobytes} {
    set line "# [string range [string repeat $version 97] 0 96]\n"
    return "[string repeat $line [expr {$kilobytes * 10}]]set version $version\n"
}

# A fresh folder holding the files the cases name.
proc protectTool::fixture {} {
    variable base
    set dir [file join $base rova-protect-tool-[pid]-[clock clicks]]
    file mkdir $dir [file join $dir {sp ace [x]}] $dir/folder.itcl $dir/dir.tin $dir/locked
    writeBytes $dir/good.itcl "set good 1\n"
    writeBytes $dir/a.itcl "set a itcl\n"
    writeBytes $dir/a.tcl "set a tcl\n"
    writeBytes $dir/dir.itcl "set dir 1\n"
    writeBytes $dir/nulbyte.itcl "a\x00b"
    writeBytes $dir/latin1.itcl "set a \xe9\n"
    writeBytes $dir/open.itcl "set a \{"
    writeBytes $dir/open-bracket.itcl "set a \[list b"
    writeBytes $dir/open-quote.itcl "set a \"b\n"
    # (\x7b and \x7d are braces, which the body of this procedure counts)
    writeBytes $dir/open-late.itcl "set a 1\nset b \[list 2\]\n\nproc p \x7b\x7d \x7b\n    if \x7b1\x7d \x7b set c \"\\\x7b\" \x7d\n"
    writeBytes $dir/open-nested.itcl "set a 1\nputs \[list \x7bb\n"
    # A script saved with Windows line ends, one line continued: runs as
    # `source` reads it, whose twin must hold the same text.
    writeBytes $dir/crlf.itcl "set a \\\r\n    b\r\nset c 1\r\n"
    writeBytes $dir/wild1.itcl "set wild 1\n"
    writeBytes $dir/wild2.itcl "set wild 2\n"
    writeBytes $dir/continued.itcl "set a 1 ;# ends in a backslash \\\n"
    writeBytes $dir/long.itcl "#[string repeat x 499991]\n"
    writeBytes $dir/empty.itcl ""
    writeBytes $dir/astral.itcl "set a \xf0\x9f\x98\x80\n"
    writeBytes $dir/zero.tin ""
    writeBytes $dir/short.tin "\x00\x00"
    writeBytes $dir/truncated.tin "\x00\x00\x00\x10[string repeat \xaa 8]"
    writeBytes $dir/foreign.tin "\x00\x00\x00\x100123456789abcdef"
    writeBytes $dir/big.itcl [bigScript big 200]
    writeBytes $dir/secret.itcl "set secret 1\n"
    writeBytes $dir/once.itcl "set once 1\n"
    writeBytes $dir/locked/good.itcl "set good 2\n"
    writeBytes [file join $dir {sp ace [x]} {a {b} $c.itcl}] "set a 1\n"
    if {[testConstraint posix]} {
        # A twin whose name has the 255 bytes a name may have.
        writeBytes $dir/[string repeat n 251] "set long 1\n"
    }
    set made [run $dir encipher good.itcl big.itcl locked/good.itcl]
    if {$made ne {0 {} {}}} { error "cannot make the fixture's twins: $made" }
    if {[testConstraint posix]} {
        writeBytes $dir/victim.txt "the victim's own text\n"
        writeBytes $dir/link.itcl "set link 1\n"
        file link -symbolic $dir/link.tin victim.txt
        file link -symbolic $dir/zero-link.tin /dev/zero
        exec mkfifo $dir/fifo.itcl
    }
    return $dir
}

# A folder the tool may not write in and a script it may not read, for the
# cases of constraint permissions: the modes stop their owner, and root runs
# those cases as nobody.
proc protectTool::lock {dir locked} {
    file attributes $dir/locked -permissions [expr {$locked ? 0555 : 0755}]
    file attributes $dir/secret.itcl -permissions [expr {$locked ? 0000 : 0644}]
}

# (a string match pattern: each ? stands for a bracket)
set protectTool::usage "usage: rova-protect encipher ?-o DIR? FILE...\n"
set protectTool::unchanged "; the old file, if any, is unchanged"
# name, constraints, arguments, exit status, stdout pattern, stderr pattern
# (@...@ stands for the system's reason, see protectTool::reasons)
set protectTool::cases [list \
    no-arguments     {} {}                       2 {} "$protectTool::usage*" \
    help             {} {--help}                 0 "$protectTool::usage*" {} \
    help-short       {} {-h}                     0 "$protectTool::usage*" {} \
    unknown-command  {} {bogus}                  2 {} "rova-protect: unknown command \"bogus\"; expected encipher, decipher or verify\n$protectTool::usage*" \
    encipher-nothing {} {encipher}               2 {} "rova-protect: encipher needs at least one FILE\n" \
    o-without-folder {} {encipher -o}            2 {} "rova-protect: -o must be followed by a folder\n" \
    o-not-a-folder   {} {encipher -o nofolder a.itcl} 1 {} "rova-protect: nofolder: not a folder: @NOENT@\n" \
    o-a-file         {} {encipher -o good.itcl a.itcl} 1 {} "rova-protect: good.itcl: not a folder\n" \
    missing-script   {} {encipher missing.itcl}  1 {} "rova-protect: missing.itcl: cannot be read: @NOENT@\n" \
    nul-byte         {} {encipher nulbyte.itcl}  1 {} "rova-protect: nulbyte.itcl: holds a NUL byte at offset 1; the loader stops there\n" \
    not-utf8         {} {encipher latin1.itcl}   1 {} "rova-protect: latin1.itcl: is not UTF-8 text (invalid byte at offset 6)\n" \
    incomplete       {} {encipher open.itcl}     1 {} "rova-protect: open.itcl: is not a complete Tcl script: the brace \"\{\" opened on line 1 is never closed\n" \
    open-bracket     {} {encipher open-bracket.itcl} 1 {} "rova-protect: open-bracket.itcl: is not a complete Tcl script: the bracket \"\\\[\" opened on line 1 is never closed\n" \
    open-quote       {} {encipher open-quote.itcl} 1 {} "rova-protect: open-quote.itcl: is not a complete Tcl script: the double quote opened on line 1 is never closed\n" \
    open-late        {} {encipher open-late.itcl} 1 {} "rova-protect: open-late.itcl: is not a complete Tcl script: the brace \"\{\" opened on line 4 is never closed\n" \
    open-nested      {} {encipher open-nested.itcl} 1 {} "rova-protect: open-nested.itcl: is not a complete Tcl script: the brace \"\{\" opened on line 2 is never closed\n" \
    crlf-script      {} {encipher crlf.itcl}     0 {} {} \
    decipher-crlf    {} {decipher crlf.tin}      0 "set a \\\\\n    b\nset c 1\n" {} \
    wildcards        windows {encipher wild*.itcl} 0 {} {} \
    wildcard-no-match windows {encipher none*.itcl good.itcl} 1 {} "rova-protect: none*.itcl: no file matches\n" \
    wildcard-only-no-match windows {encipher none?.itcl} 1 {} "rova-protect: none?.itcl: no file matches\n" \
    version          {} {--version}              0 "rova-protect *\nkey material fingerprint (SHA-256): \[0-9a-f\]*\n" {} \
    continued-script {} {encipher continued.itcl} 0 {} {} \
    too-long         {} {encipher long.itcl}     1 {} "rova-protect: long.itcl: 499993 bytes is too long; a protected script holds at most 499992 bytes\n" \
    folder-script    {} {encipher folder.itcl}   1 {} "rova-protect: folder.itcl: is a folder, not a script file\n" \
    device-script    posix {encipher /dev/zero}  1 {} "rova-protect: /dev/zero: is a device, pipe or socket, not a script file\n" \
    fifo-script      posix {encipher fifo.itcl}  1 {} "rova-protect: fifo.itcl: is a device, pipe or socket, not a script file\n" \
    nul-device       windows {encipher NUL}      1 {} "rova-protect: NUL: is a device, pipe or socket, not a script file\n" \
    twin-as-script   {} {encipher good.tin}      1 {} "rova-protect: good.tin: is a protected file already; name its script instead\n" \
    shared-twin      {} {encipher a.itcl empty.itcl a.tcl} 1 {} "rova-protect: a.itcl and a.tcl: would both be written to a.tin; protect one of them at a time\n" \
    same-script-twice {} {encipher good.itcl ./good.itcl} 1 {} "rova-protect: good.itcl and ./good.itcl: would both be written to good.tin; protect one of them at a time\n" \
    folder-twin      {} {encipher dir.itcl}      1 {} "rova-protect: dir.tin: is a folder, not a protected file\n" \
    link-twin        posix {encipher link.itcl}  1 {} "rova-protect: link.tin: is a symbolic link, which rova-protect does not replace; remove it, or protect the script into the folder it points to\n" \
    locked-folder    permissions {-nobody encipher locked/good.itcl} 1 {} "rova-protect: locked/good.tin: cannot create a new file in its folder: @ACCES@$protectTool::unchanged\n" \
    unreadable       permissions {-nobody encipher secret.itcl} 1 {} "rova-protect: secret.itcl: cannot be read: @ACCES@\n" \
    disk-full        posix {-small encipher big.itcl} 1 {} "rova-protect: big.tin: cannot write the new file: File too large$protectTool::unchanged\n" \
    astral-script    {} {encipher astral.itcl}   0 {} {} \
    empty-script     {} {encipher empty.itcl}    0 {} {} \
    odd-path         {} {encipher {sp ace [x]/a {b} $c.itcl}} 0 {} {} \
    o-after-files    {} {encipher once.itcl -o locked} 2 {} "rova-protect: -o must come before the files: encipher -o DIR FILE...; name a file called -o as ./-o\n" \
    o-twice          {} {encipher -o locked -o folder.itcl once.itcl} 2 {} "rova-protect: -o given twice: *\n" \
    o-twice-apart    {} {encipher -o locked once.itcl -o folder.itcl} 2 {} "rova-protect: -o given twice: *\n" \
    o-empty          {} {encipher -o {} once.itcl} 1 {} "rova-protect: \"\": not a folder*\n" \
    longest-twin-name posix [list encipher [string repeat n 251]] 0 {} {} \
    control-names    posix [list verify "x\033\[31my\nz\u009b.tin"] 1 {} "rova-protect: x\\\\x1b\\\[31my\\\\nz\\\\u009b.tin: cannot be read: @NOENT@\n" \
    decipher-nothing {} {decipher}               2 {} "rova-protect: decipher takes exactly one FILE.tin\n" \
    decipher-two     {} {decipher a.tin b.tin}   2 {} "rova-protect: decipher takes exactly one FILE.tin\n" \
    decipher-missing {} {decipher missing.tin}   1 {} "rova-protect: missing.tin: cannot be read: @NOENT@\n" \
    decipher-empty   {} {decipher zero.tin}      1 {} "rova-protect: zero.tin: is 0 bytes long, too short for the 4-byte length field of a protected file\n" \
    decipher-foreign {} {decipher foreign.tin}   1 {} "rova-protect: foreign.tin: does not decipher to a script, so it is damaged or made under other key material: its text *\n" \
    decipher-good    {} {decipher good.tin}      0 "set good 1\n" {} \
    verify-nothing   {} {verify}                 2 {} "rova-protect: verify needs at least one FILE.tin\n" \
    verify-short     {} {verify short.tin}       1 {} "rova-protect: short.tin: is 2 bytes long, too short for the 4-byte length field of a protected file\n" \
    verify-truncated {} {verify truncated.tin}   1 {} "rova-protect: truncated.tin: is truncated: 12 bytes where the length field needs 20\n" \
    verify-foreign   {} {verify foreign.tin}     1 {} "rova-protect: foreign.tin: does not decipher to a script, so it is damaged or made under other key material: its text *\n" \
    verify-folder    {} {verify dir.tin}         1 {} "rova-protect: dir.tin: is a folder, not a protected file\n" \
    verify-device    posix {verify zero-link.tin} 1 {} "rova-protect: zero-link.tin: is a device, pipe or socket, not a protected file\n" \
    verify-plain     {} {verify good.itcl}       1 {} "rova-protect: good.itcl: is not a protected file: it is a plain script (text); rova-protect encipher makes its protected twin\n" \
    decipher-plain   {} {decipher crlf.itcl}     1 {} "rova-protect: crlf.itcl: is not a protected file: it is a plain script (text)*\n" \
    verify-mixed     {} {verify missing.tin zero.tin good.tin} 1 "good.tin: ok\n" \
        "rova-protect: missing.tin: cannot be read: @NOENT@\nrova-protect: zero.tin: is 0 bytes long, too short for the 4-byte length field of a protected file\n" \
]

# Every case of the table in one fixture; returns the cases that went wrong
# and then what the refusals left behind.
proc protectTool::runCases {} {
    variable cases
    variable reasons
    set dir [fixture]
    set goodTwin [readBytes $dir/good.tin]
    set lockedTwin [readBytes $dir/locked/good.tin]
    set bigTwin [readBytes $dir/big.tin]
    set wrong {}
    foreach {name constraints arguments status out err} $cases {
        if {![all $constraints]} continue
        lock $dir [expr {"permissions" in $constraints}]
        set err [string map $reasons $err]
        lassign [run $dir {*}$arguments] gotStatus gotOut gotErr
        if {$gotStatus ne $status || ![string match $out $gotOut] || ![string match $err $gotErr]} {
            lappend wrong "$name: $gotStatus [list $gotOut] [list $gotErr]"
        }
    }
    lock $dir 0
    set left [dict create \
        shared-twin-not-written [expr {![file exists $dir/a.tin]}] \
        others-written [expr {[file exists $dir/empty.tin] && [file exists $dir/astral.tin]}] \
        good-twin-kept [expr {[readBytes $dir/good.tin] eq $goodTwin}] \
        locked-twin-kept [expr {[readBytes $dir/locked/good.tin] eq $lockedTwin}] \
        big-twin-kept [expr {[readBytes $dir/big.tin] eq $bigTwin}] \
        odd-path-written [file exists [file join $dir {sp ace [x]} {a {b} $c.tin}]] \
        o-after-files-wrote-nothing [expr {![file exists $dir/once.tin]}] \
        no-new-files-left [glob -nocomplain -directory $dir -tails *.part */*.part]]
    if {[testConstraint windows]} {
        dict set left wildcards-written [expr {[file exists $dir/wild1.tin] && [file exists $dir/wild2.tin]}]
    }
    if {[testConstraint posix]} {
        dict set left victim-kept [expr {[readBytes $dir/victim.txt] eq "the victim's own text\n"}]
        dict set left link-kept [file readlink $dir/link.tin]
    }
    file delete -force $dir
    return [list $wrong $left]
}

proc protectTool::all {constraints} {
    foreach constraint $constraints {
        if {![testConstraint $constraint]} { return 0 }
    }
    return 1
}

# verify, decipher and --help with standard output on a full disk: each
# says so and exits 1, whether its output fails on a write or on the flush.
proc protectTool::fullOutput {} {
    variable reasons
    set dir [fixture]
    set expected [string map $reasons "rova-protect: standard output: cannot be written: @NOSPC@\n"]
    set wrong {}
    foreach call {{verify good.tin} {decipher good.tin} {decipher big.tin} {--help}} {
        set got [run $dir -out /dev/full {*}$call]
        if {$got ne [list 1 {} $expected]} { lappend wrong "$call: $got" }
    }
    file delete -force $dir
    return $wrong
}

# verify, decipher and --help started with standard output closed: each
# says so on standard error and exits 1 (Tcl would put a closed one on the
# null device, where the text would be lost).
# Under Wine a closed descriptor reaches the program as a handle that looks
# open, and the write at the end fails instead: exit status 1 and a message
# all the same (`wine` 1).
proc protectTool::closedOutput {{wine 0}} {
    variable reasons
    set dir [fixture]
    set wrong {}
    foreach call {{verify good.tin} {decipher good.tin} {--help}} {
        set expected [expr {$wine ? "rova-protect: standard output: cannot be written: [string map $reasons @BADF@]\n"
                            : "rova-protect: standard output is closed, so [lindex $call 0] has nowhere to print\n"}]
        set got [run $dir -closed {*}$call]
        if {$got ne [list 1 {} $expected]} { lappend wrong "$call: $got" }
    }
    file delete -force $dir
    return $wrong
}

# Two runs at once, again and again, each writing the twin race.tin from a
# script of its own (race.itcl and race.tcl, as two rules of a parallel
# build would). After every round the twin must be exactly one of the two
# runs' files, every run that exited 0 wrote a twin that was whole, a run
# that failed must say why, and no new file may be left behind. Returns
# the wrong rounds, the new files left and the counts of who came last.
proc protectTool::concurrent {rounds} {
    variable command
    set dir [fixture]
    writeBytes $dir/race.itcl [bigScript one 150]
    writeBytes $dir/race.tcl [bigScript two 150]
    set twin $dir/race.tin
    set forms {}
    foreach source {race.itcl race.tcl} {
        run $dir encipher $source
        lappend forms [readBytes $twin]
    }
    set counts [dict create one-last 0 two-last 0 failed-runs 0]
    set wrong {}
    set previous -1
    set here [pwd]
    cd $dir
    for {set round 0} {$round < $rounds} {incr round} {
        set pipes [lmap source {race.itcl race.tcl} {
            open |[list {*}$command encipher $source < /dev/null 2>@1] r
        }]
        set statuses [lmap pipe $pipes {
            set said [read $pipe]
            set status [expr {[catch {close $pipe}] ? 1 : 0}]
            if {$status} {
                dict incr counts failed-runs
                if {![string match "rova-protect: race.tin: *" $said]} { lappend wrong "round $round: failed silently: $said" }
            } elseif {$said ne ""} {
                lappend wrong "round $round: succeeded with a message: $said"
            }
            set status
        }]
        set last [lsearch -exact $forms [readBytes $twin]]
        if {$last < 0} {
            lappend wrong "round $round: the twin is neither run's file ($statuses)"
        } elseif {[lindex $statuses $last] != 0 && $last != $previous} {
            lappend wrong "round $round: the twin is the file of a run that failed ($statuses)"
        } else {
            dict incr counts [lindex {one-last two-last} $last]
        }
        set previous $last
    }
    cd $here
    set left [glob -nocomplain -directory $dir -tails *.part]
    file delete -force $dir
    return [list $wrong $left $counts]
}
