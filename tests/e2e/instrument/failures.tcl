# Run by: failures
DeviceConnect
test read-fails {a failed read ends the poll} -body { DeviceCommand 69 } -result "Unable to read."
test write-fails {a failed write: nothing is read, no switch to non-blocking} -body {
    set reads [llength [simLines {read *}]]
    list [DeviceCommand 69] [expr {[llength [simLines {read *}]] - $reads}] [llength [simLines {nonblocking *}]]
} -result {{Unable to write()} 0 1}
test still-held {the handle is kept after failures} -body {
    list [DeviceConnect] [llength [simLines {open *}]]
} -result {1 1}

