# Run by: planted-at-start
test starts {rova runs and records with every one of them in the way} -body {
    list [waitFor {[rova::dashboard::readings recorded] >= 3}] [file type [rova::failure::logPath]] \
        [file type [rova::monitor::path].new] [file readlink [rova::instance::lockPath]]
} -result {1 fifo fifo /dev/zero}

test said {the dashboard shows what it left alone; rova.log's refusal is on standard error, once} -body {
    waitFor {[string match "*status.new is a FIFO*" $rova::dashboard::fullMessage]} 5
    set data [rova::common::dataFolder]
    # The files the dashboard does not say it left alone.
    list [lmap name {rova.lock:link rova.log:FIFO status.new:FIFO} {
        lassign [split $name :] file kind
        if {[string match "*$data/$file is a $kind, not a file: rova leaves it alone*" $rova::dashboard::fullMessage]} continue
        list $name $rova::dashboard::fullMessage
    }] [regexp -all "rova: $data/rova.log is a FIFO, not a file" [errors]]
} -result {{} 1}
