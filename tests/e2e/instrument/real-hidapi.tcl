# Run by: real-hidapi
test connect {every call answers 0} -body {
    list [DeviceConnect] [DeviceConnect extra words]
} -result {0 0}
test list {the survey ends with the failed trial open} -body {
    string match "*unable to open device\n" [DeviceList]
} -result 1
test command {no instrument held: Unable to write()} -body {
    DeviceCommand 65 1 2
} -result "Unable to write()"

