# Run by: short-measure-half short-measure-code
test no-readings {a measure reply cut short is a protocol error, shown and logged; no reading is taken} -body {
    set problem "the reply to measure holds @LENGTH@ bytes, fewer than the 24 of its layout"
    set shown [waitFor {[state] eq "Replies not understood"} 20]
    set banner [lindex [rova::status::banner] 1]
    set log [readFile [rova::failure::logPath]]
    failedChecks [list \
        state-shown $shown [state] \
        no-reading [expr {[rova::dashboard::readings taken] == 0}] [rova::dashboard::readings taken] \
        banner [expr {$banner eq "Protocol error: $problem."}] $banner \
        logged [regexp "Replies not understood: $problem" $log] $log]
} -result {}
