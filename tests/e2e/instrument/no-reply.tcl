# Run by: no-reply
DeviceConnect
test nothing {the result text} -body { DeviceCommand 77 } -result "Got Nothing after 250."
test reads {exactly 250 reads were made} -body {
    llength [simLines {read sim:0 0}]
} -result 250

