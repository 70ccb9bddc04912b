# Run by: phases
test phases {} -body {
    waitFor {[lindex [phases] end 0] eq "drawn"}
    # A second of sampling more writes nothing more.
    pass 1000
    set times [lmap line [phases] { lindex $line 1 }]
    list [lmap line [phases] { lindex $line 0 }] [expr {$times eq [lsort -integer $times]}] \
        [expr {[llength [.chart find withtag trace]] >= 4}] [trace info execution DeviceCommand]
} -result {{script loaded connecting connected identified measured drawn} 1 1 {}}

