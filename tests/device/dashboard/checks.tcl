# Run by: dashboard-hidraw dashboard-libusb
# Five samples a second, so that the run is short.
rova::dashboard::readings interval 200

test connects {connected at once, the instrument's identity shown} -body {
    list [waitFor {[connection] eq "connected"} 30] [.header.identity cget -text]
} -result {1 {RM-4, firmware 1.0.0, serial RM4-000001}}

test records {auto mode records the samples} -body {
    set ::path [rova::dashboard::readings recording]
    list [file exists $::path] [waitFor {[dataLines $::path] >= 5} 30]
} -result {1 1}

test unplug {an unplug shows as Instrument lost} -body {
    order unplug
    list [waitFor {[connection] eq "lost"} 10] [.header.state cget -text] \
        [string match "Instrument lost*" [.controls.status cget -text]]
} -result {1 {Instrument lost: reconnecting...} 1}

test replug {after the replug the dashboard takes the instrument up again and samples} -body {
    order plug
    set connected [waitFor {[connection] eq "connected"} 30]
    set before [rova::dashboard::readings taken]
    list $connected [.header.identity cget -text] [waitFor {[rova::dashboard::readings taken] >= $before + 5} 30]
} -result {1 {RM-4, firmware 1.0.0, serial RM4-000001} 1}

test every-sample-recorded {the recording holds a line for each sample taken} -body {
    rova::recording::stop
    set lines [dataLines $::path]
    list [expr {$lines == [rova::dashboard::readings taken]}] [expr {$lines >= 10}]
} -result {1 1}
