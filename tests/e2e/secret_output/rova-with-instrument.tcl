# Run by: rova-with-instrument
DeviceConnect
set replies [list [DeviceCommand 73] [DeviceCommand 69 de ad] [DeviceList]]
set f [open ../outputs.txt w]; puts $f $replies; close $f
test replied {the instrument answered} -body { llength [lindex $replies 0] } -result 64

