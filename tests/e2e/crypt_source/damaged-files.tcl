# Run by: damaged-files
proc writeBytes {name bytes} {
    set f [open $name wb]; puts -nonewline $f $bytes; close $f
}
writeBytes ../tcl/huge.tin [binary format I 0x7FFFFFFF]
writeBytes ../tcl/negative.tin [binary format I 0x80000000]
writeBytes ../tcl/over.tin [binary format I 500000]
foreach name {huge negative over} {
    test too-large-$name {a length field past the buffer or below zero is refused} -body {
        list [catch {CryptSource ../tcl/$name.itcl} message options] \
            [string match "Error: protected file ../tcl/$name.tin is damaged*" $message] \
            [dict get $options -errorcode]
    } -result {1 1 {ROVA SCRIPT TOOLARGE}}
}
# Random bytes decipher to garbage that Tcl rejects or runs harmlessly;
# either way CryptSource returns and rova is still here.
writeBytes ../tcl/foreign.tin [binary format I 16][string repeat "\x9b\x13\xee\x40" 4]
writeBytes ../tcl/truncated.tin [binary format I 64]abc
foreach name {foreign truncated} {
    test garbage-$name {a damaged payload is evaluated as it deciphers, without a crash} -body {
        catch {CryptSource ../tcl/$name.itcl}
        HostFlag
    } -result 1
}
test long-name {a derived name of 1,000 bytes or more is refused, its length counted in bytes} -body {
    # 756 characters, 1006 bytes: each e-acute is two bytes of UTF-8.
    set path ../tcl/[string repeat n 495][string repeat \u00e9 250].itcl
    list [catch {CryptSource $path} message options] \
        [string match "Error: file name of 1006 bytes is too long (at most 999 bytes): ../tcl/nnn*\u00e9.tin" $message] \
        [dict get $options -errorcode]
} -result {1 1 {ROVA SCRIPT NAMETOOLONG}}
test tmp-array {a tmp that is an array gives Tcl's error} -body {
    proc withArray {} { array set tmp {a 1}; catch {CryptSource ../tcl/x.itcl} m; set m }
    withArray
} -result {can't set "tmp": variable is array}

