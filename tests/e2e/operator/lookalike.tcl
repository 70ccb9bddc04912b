# Run by: lookalike
test taken-up {once the look-alike is unplugged, the instrument is taken up and reads live} -body {
    close [open $::lookalikeSwitch w]
    list [waitFor {[state] eq "Connected" && [rova::dashboard::readings taken] > 0} 20] \
        [waitFor {[string match "Live*" [.controls.status cget -text]]} 5] [rova::status::banner]
} -result {1 1 {}}

