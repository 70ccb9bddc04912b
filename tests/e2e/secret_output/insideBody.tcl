# Run by: rova-outputs
set outputs {}
proc record {call} {
    catch {uplevel #0 $call} result options
    lappend ::outputs $result
    if {[dict exists $options -errorinfo]} { lappend ::outputs [dict get $options -errorinfo] }
    # What a script would print of it, onto the console.
    puts "$call: $result"
    puts stderr "$call: $result"
}
set f [open ../tcl/huge.tin wb]; puts -nonewline $f [binary format I 0x7FFFFFFF]; close $f
set f [open ../tcl/garbage.tin wb]; puts -nonewline $f [binary format I 16][string repeat "\x9b\x13\xee\x40" 4]; close $f
foreach call {
    CryptSource {CryptSource ../tcl/missing.itcl} {CryptSource ../tcl/huge.itcl}
    {CryptSource ../tcl/garbage.itcl} {CryptSource ../tcl/[string repeat n 1000].itcl}
    CryptEncode {CryptEncode [string repeat k 3000]} {CryptEncode secret}
    CryptDecode {CryptDecode x} {CryptDecode 9999} {CryptDecode 3 1} {CryptDecode 2 a b}
    {CryptDecode 8 1 2 3 4 5 6 7 8} {CryptDecode {*}[CryptEncode "the text"]}
    CreateLink {CreateLink ../x.desktop -bogus} {CreateLink ../x.desktop -icon i.png}
    DeviceCommand {DeviceCommand x} {DeviceCommand 69 1 2} DeviceConnect DeviceList
    {HostFlag} {info commands} {array get env}
} {
    record $call
}
lappend outputs [console eval {.console get 1.0 end}]
set f [open ../outputs.txt w]
fconfigure $f -encoding utf-8
puts $f [join $outputs \n]
close $f
test recorded {the outputs were gathered} -body { expr {[llength $outputs] > 40} } -result 1
