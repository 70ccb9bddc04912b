# Run by: unplug-and-replug
test reconnect {connected, gone, back} -body {
    # ops: 1 open; a probe asks for the manufacturer and finds the
    # device still listed: 2-4, 5-7 (unplugged after it); 8 failed
    # probe, 9 close, then the open of the next call finds it back.
    # The calls that did not answer as they should (call, answer).
    set wrong [lmap {call expected} {1 1 2 1 3 1 4 0 5 1} {
        if {[set answer [DeviceConnect]] == $expected} continue
        list $call $answer
    }]
    list $wrong [llength [simLines {open *}]] [llength [simLines {close *}]]
} -result {{} 2 1}

