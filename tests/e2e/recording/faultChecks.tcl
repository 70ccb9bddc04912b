# Run by: recording-faults
testConstraint root [file isdirectory @SMALL@]
rova::dashboard::readings interval 100

# Every sample taken from the start up to the one that could not be
# written is in the file, and that one is not.
proc recordedAsTaken {path from to} {
    set taken [lmap s [rova::dashboard::readings samples] {
        if {[dict get $s ms] < $from || [dict get $s ms] > $to} continue
        rova::csv::line $s
    }]
    expr {[llength $taken] > 1 && [lrange [lines $path] 1 end] eq [lrange $taken 0 end-1]}
}

test disk-full {a full disk stops the recording at its last whole line, and says so} -constraints root -body {
    set path [file join @SMALL@ full.csv]
    set from [clock milliseconds]
    rova::recording::start $path
    waitFor {[rova::dashboard::readings recorded] >= 3}
    catch {exec dd if=/dev/zero of=[file join @SMALL@ filler] bs=4096}
    waitFor {[rova::status::state recording] eq "failed"} 20
    set to $rova::recording::stoppedAt
    set size [file size $path]
    set taken [rova::dashboard::readings taken]
    pass 600
    list [.header.lamp itemcget lamp -fill] [string index [readFile $path] end] [failedChecks [list \
        banner [string match "Not recording since ??:??:??: the disk is full (@SMALL@). Stop recording, then*" [banner]] \
            [banner] \
        recorded-as-taken [recordedAsTaken $path $from $to] $path \
        recorded [expr {[rova::dashboard::readings recorded] > 20}] [rova::dashboard::readings recorded] \
        file-kept [expr {[file size $path] == $size}] [list [file size $path] $size] \
        still-taking [expr {[rova::dashboard::readings taken] > $taken}] [list [rova::dashboard::readings taken] $taken] \
        logged [logged "not recording: the disk is full \\(@SMALL@\\) \\(\\d+ lines are in @SMALL@/full.csv\\)$"] \
            [readFile [rova::failure::logPath]]]]
} -result [list #e74c3c \n {}]

test stop-failed {stopping a failed recording clears the banner} -constraints root -body {
    .controls.record invoke
    list [banner] [.controls.record cget -text] [.header.lamp itemcget lamp -fill]
} -result {{} Record... #2ecc40}

test folder-removed {a folder removed mid-recording is noticed at the next sample} -body {
    set folder [file join @BASE@ stick]
    set path [file join $folder removed.csv]
    set from [clock milliseconds]
    rova::recording::start $path
    waitFor {[rova::dashboard::readings recorded] >= 3}
    set kept [readFile $path]
    file delete -force $folder
    list [waitFor {[rova::status::state recording] eq "failed"} 5] \
        [string match "Not recording since ??:??:??: the folder $folder is gone. *" [banner]] \
        [logged "not recording: the folder $folder is gone \\(\\d+ lines are in $path\\)$"]
} -result {1 1 1}

# The file alone removed, its folder kept: its lines are nowhere, so
# the log names no file that would hold them.
test file-removed {a recording's file removed mid-recording is said as removed, holding nothing} -body {
    set folder [file join @BASE@ kept]
    file mkdir $folder
    set path [file join $folder removed.csv]
    rova::recording::start $path
    waitFor {[rova::dashboard::readings recorded] >= 3}
    file delete $path
    list [waitFor {[rova::status::state recording] eq "failed"} 5] \
        [logged "not recording: $path was removed$"] \
        [regexp "lines are in $path" [readFile [rova::failure::logPath]]]
} -result {1 1 0}

test retried {auto mode records again, into a new file, and logs when} -body {
    set rova::recording::retries 1
    set rova::recording::firstRetryMs 300
    rova::recording::start [file join @BASE@ again removed.csv]
    waitFor {[rova::dashboard::readings recorded] >= 2}
    file delete -force [file join @BASE@ again]
    waitFor {[rova::status::state recording] eq "failed"} 5
    set waiting [string match "Not recording since ??:??:??: * Trying again at ??:??:??." [banner]]
    set again [waitFor {[rova::status::state recording] eq "on"} 5]
    set shown [list [banner] [file dirname [rova::dashboard::readings recording]]]
    set logged [logged "recording again, to .*"]
    set rows [waitFor {[rova::dashboard::readings recorded] >= 2}]
    list {*}$shown [failedChecks [list \
        waiting-said $waiting $waiting \
        again $again [rova::status::state recording] \
        logged $logged [readFile [rova::failure::logPath]] \
        rows-recorded $rows [rova::dashboard::readings recorded]]]
} -result [list {} [rova::recording::folder] {}]

test stop-says {stopping names the file and how many lines it holds} -body {
    set path [rova::dashboard::readings recording]
    .controls.record invoke
    list [regexp "^Recorded (\\d+) readings to [string map {. \\.} $path]$" \
        $rova::dashboard::fullMessage -> count] [expr {$count == [llength [lines $path]] - 1}]
} -result {1 1}

# Two dashboards started in the same second once wrote one file.
test fresh-names {a name rova makes never opens a file that exists: NAME-2, NAME-3 follow} -body {
    set path [file join @BASE@ fresh rova-20261221-090000.csv]
    file mkdir [file dirname $path]
    close [open $path w]
    set got [lmap i {1 2} { file tail [rova::dashboard::readings startRecording $path 1] }]
    rova::dashboard::readings stopRecording
    list $got [file size $path] [llength [lines [file join @BASE@ fresh rova-20261221-090000-3.csv]]]
} -result {{rova-20261221-090000-2.csv rova-20261221-090000-3.csv} 0 1}
