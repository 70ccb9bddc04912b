# Run by: damaged-twins
proc writeBytes {name bytes} {
    set f [open $name wb]; puts -nonewline $f $bytes; close $f
}
foreach {name hex answer} @DAMAGED@ {
    writeBytes ../tcl/$name.tin [binary format H* $hex]
    test damaged-$name "a twin of [string length $hex] hex digits" -body {
        set status [catch {CryptSource ../tcl/$name.itcl} message options]
        set code [expr {$status == 1 ? [dict get $options -errorcode] : ""}]
        list [expr {$answer eq "runs" ? $status <= 1 : [list $status $code]}] [HostFlag]
    } -result [list [expr {$answer eq "runs" ? 1 : [list 1 $answer]}] 1]
}
file mkdir ../tcl/folder.tin
test twin-is-a-folder {a folder where the twin should be is no file to read} -body {
    list [catch {CryptSource ../tcl/folder.itcl} message options] $message [dict get $options -errorcode]
} -result {1 {Error: cannot open file ../tcl/folder.tin, ../tcl/folder.itcl} {ROVA SCRIPT NOTFILE}}
test trailing-bytes {bytes after the payload are never read} -body {
    file copy ../tcl/good.tin ../tcl/trailing.tin
    set f [open ../tcl/trailing.tin ab]; puts -nonewline $f "error {read past the payload}"; close $f
    CryptSource ../tcl/trailing.itcl
} -result good

