# Run by: connect-and-probe
test connect {open once, probe after} -body {
    # Each call that does not answer 1, then the opens and probes made.
    set calls [lmap call {{DeviceConnect} {DeviceConnect} {DeviceConnect x}} {
        if {[set answer [{*}$call]] == 1} continue
        list $call $answer
    }]
    list $calls [llength [simLines {open *}]] [llength [simLines {manufacturer *}]]
} -result {{} 1 2}

