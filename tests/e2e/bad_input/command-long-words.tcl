# Run by: command-long-words
DeviceConnect
test long-code {the code is the low 8 bits of its number} -body {
    set code [string repeat 1 1000]
    expr {[scan [lindex [DeviceCommand $code] 0] %x] == $code % 256}
} -result 1
test long-parameter {a parameter is read from its first two characters} -body {
    lrange [DeviceCommand 69 [string repeat f 1000] 7[string repeat 0 999]] 0 3
} -result {45 00 ff 70}
test many-parameters {of 100 parameters the first 63 are sent, 62 of them echoed} -body {
    set reply [DeviceCommand 69 {*}[lmap i [lrepeat 100 0] {format %02x [incr n]}]]
    list [llength $reply] [lindex $reply 2] [lindex $reply 63]
} -result {64 01 3e}

