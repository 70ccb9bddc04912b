# Run by: replies
DeviceConnect
test echo {a 64-byte reply gives 192 characters, lowercase hex, each byte and a space} -body {
    set reply [DeviceCommand 69 de AD 01]
    list [string length $reply] [lrange $reply 0 4] [string index $reply end]
} -result {192 {45 00 de ad 01} { }}
test identify {the instrument's serial number is in the reply} -body {
    set reply [DeviceCommand 73]
    binary format H* [join [lrange $reply 24 33] ""]
} -result RM4-000001
test nonblocking {the device was switched to non-blocking reads} -body {
    lindex [simLines {nonblocking *}] 0
} -result {nonblocking sim:0 1}
test usage {no code word} -body {
    list [catch DeviceCommand message] $message
} -result {1 {wrong # args: should be "DeviceCommand code ?param ...?"}}
test not-a-number {a code word without a decimal number} -body {
    list [catch {DeviceCommand xyz 1} message options] $message [dict get $options -errorcode]
} -result {1 {expected a decimal command code but got "xyz"} {ROVA DEVICE CODE}}

