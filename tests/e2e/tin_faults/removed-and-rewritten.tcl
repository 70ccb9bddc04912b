# Run by: removed-and-rewritten
proc writeBytes {name bytes} {
    set f [open $name wb]; puts -nonewline $f $bytes; close $f
}
# A new version of part.itcl, protected into ../tcl by rova-protect.
proc protectVersion {text} {
    file mkdir ../new
    set f [open ../new/part.itcl w]; puts -nonewline $f $text; close $f
    exec ../bin/rova-protect encipher -o ../tcl ../new/part.itcl
}
test first {the first version loads} -body {
    CryptSource ../tcl/part.itcl
} -result one
test removed {a removed twin cannot be opened} -body {
    file delete ../tcl/part.tin
    list [catch {CryptSource ../tcl/part.itcl} message] $message
} -result {1 {Error: cannot open file ../tcl/part.tin, ../tcl/part.itcl}}
test rewritten {a twin written anew while rova runs is read anew} -body {
    protectVersion {set result two}
    CryptSource ../tcl/part.itcl
} -result two
test damaged {then damaged in place: refused} -body {
    writeBytes ../tcl/part.tin [binary format I 0x7FFFFFFF]
    list [catch {CryptSource ../tcl/part.itcl} message options] [dict get $options -errorcode]
} -result {1 {ROVA SCRIPT TOOLARGE}}
test emptied {then emptied: cannot be opened} -body {
    writeBytes ../tcl/part.tin ""
    list [catch {CryptSource ../tcl/part.itcl} message options] [dict get $options -errorcode]
} -result {1 {ROVA SCRIPT NOFILE}}
test restored {restored, it loads again} -body {
    protectVersion {set result three}
    CryptSource ../tcl/part.itcl
} -result three

