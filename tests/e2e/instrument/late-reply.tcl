# Run by: late-reply
DeviceConnect
test gave-up {the first command sees nothing} -body { DeviceCommand 73 } -result "Got Nothing after 250."
# The reply comes 5 s after the write, long after the 250 polls even
# on a busy machine or under Wine; by the next command it is there.
test next {after the reply arrived, the next command reads it first} -body {
    after 5500
    set reads [llength [simLines {read *}]]
    set reply [DeviceCommand 69 1]
    list [lindex $reply 0] [expr {[llength [simLines {read *}]] - $reads}]
} -result {49 1}

