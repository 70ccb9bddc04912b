# Run by: cannot-open
proc writeBytes {name bytes} {
    set f [open $name wb]; puts -nonewline $f $bytes; close $f
}
writeBytes ../tcl/empty.tin ""
writeBytes ../tcl/zero.tin [binary format I 0]
foreach {name path} {missing ../tcl/missing.itcl empty ../tcl/empty.itcl zero ../tcl/zero.itcl} {
    test cannot-open-$name {the message names the twin and the path; tmp is set} -body {
        list [catch {CryptSource $path} message options] $message \
            [dict get $options -errorcode] $tmp
    } -result [list 1 "Error: cannot open file [file rootname $path].tin, $path" \
                   {ROVA SCRIPT NOFILE} [file rootname $path].tin]
}

