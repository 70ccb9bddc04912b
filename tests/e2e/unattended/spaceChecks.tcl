# Run by: free-space
test free-space {rova auto's panel and status file give the free space of the recordings folder's disk} -body {
    set rova::monitor::periodMs 300
    rova::monitor::start
    waitFor {$rova::recording::freeBytes ne "" && [rova::dashboard::readings recorded] >= 3} 20
    pass 400
    rova::panel::refresh
    set free [dict get [statusFile] freeBytes]
    set left [dict get [statusFile] secondsLeft]
    set shown [.recording.space cget -text]
    failedChecks [list \
        free-bytes [expr {[string is wide -strict $free] && $free > 1000000}] $free \
        panel [regexp {^[0-9.]+ (GB|MB) free, .+ left at this rate$} $shown] $shown \
        seconds-left [string is integer -strict $left] $left]
} -result {}
