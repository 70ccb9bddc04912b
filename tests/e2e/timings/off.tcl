# Run by: off
test off {} -body {
    waitFor {[llength [.chart find withtag trace]] > 0}
    list [file exists ../times.txt] [trace info execution DeviceCommand] \
        [trace info execution DeviceConnect] [trace info execution CryptSource]
} -result {0 {} {} {}}

