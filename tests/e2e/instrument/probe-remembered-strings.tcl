# Run by: probe-remembered-strings
test dropped {connected, probed, then gone} -body {
    # ops: 1 open; 2-4 the first probe, unplugged after it.
    set wrong [lmap {call expected} {1 1 2 1 3 0} {
        if {[set answer [DeviceConnect]] == $expected} continue
        list $call $answer
    }]
    list $wrong [llength [simLines {close *}]]
} -result {{} 1}

