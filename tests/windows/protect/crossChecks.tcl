# Run by: rova-exe-loads-linux-files linux-rova-loads-windows-files
# The texts CryptEncode enciphers in both programs: the escapes keep NUL,
# tab and CR out of this script itself (a NUL would end a protected script).
set texts [list "" abc abcdefgh "h\u00e9llo w\u00f6rld \u4e16\u754c" "a\x00b" "tab\tnew\nline\r\n" \
               [string repeat 0123456789 255]]
proc padded {text} {
    return $text[string repeat " " [expr {8 - [string bytelength $text] % 8}]]
}
foreach file [lsort [glob -directory @TINS@ *.tin]] {
    file copy -force $file ../tcl/
    CryptSource ../tcl/[file rootname [file tail $file]].itcl
}
test loaded {every script of the other build ran} -body {
    lsort -stride 2 [array get ::loaded]
} -result @EXPECTED@
set own [lmap text $texts { CryptEncode $text }]
set f [open @OWN@ w]; puts $f $own; close $f
if {[file exists @OTHER@]} {
    set f [open @OTHER@]; set other [string trimright [read $f] \n]; close $f
    # A text that differs is named by its place in texts (one holds a NUL).
    test same-numbers {CryptEncode gives the other build's numbers} -body {
        set i -1
        lmap a $own b $other {
            incr i
            if {$a eq $b} continue
            list text $i own $a other $b
        }
    } -result {}
    test decode-other {the other build's numbers decode to the padded texts} -body {
        set i -1
        lmap text $texts encoded $other {
            incr i
            set decoded [CryptDecode {*}$encoded]
            if {$decoded eq [padded $text]} continue
            list text $i decoded [string map {\x00 \\0} $decoded]
        }
    } -result {}
}
