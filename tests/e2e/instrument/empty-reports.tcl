# Run by: empty-reports
DeviceConnect
test in-order {20 commands of two kinds, each answered by its own reply} -body {
    set wrong {}
    for {set i 0} {$i < 20} {incr i} {
        set tag [format %02x $i]
        set reply [expr {$i % 2 ? [DeviceCommand 111] : [DeviceCommand 69 $tag]}]
        set expected [expr {$i % 2 ? {6f 00} : [list 45 00 $tag]}]
        if {[lrange $reply 0 [llength $expected]-1] ne $expected} { lappend wrong "$i: $reply" }
    }
    set wrong
} -result {}

