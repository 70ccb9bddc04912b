# Run by: empty-desk
test machine-place-fixed {no environment variable moves the machine's settings} -body {
    list [rova::settings::machinePath] [rova::settings::get sampleMs]
} -result [list @MACHINE@ 500]

test no-instrument {the dashboard says what to check, and the lanes show no made-up scale} -body {
    pass 1500
    rova::dashboard::chart draw
    list [.header.state cget -text] \
        [string match "Check the instrument's USB cable*Device survey*" $rova::common::fullText(.header.identity)] \
        [llength [.chart find withtag scale]] [llength [.chart find withtag empty]] \
        [.controls.status cget -text]
} -result {{No instrument: looking for one every second} 1 0 4 {No instrument}}
