# Run by: stick-pulled
set rova::recording::firstRetryMs 300
set folder @STICK@/recordings
proc mountStick {} { exec mount --bind @STORE@/data @STICK@ }
proc inside {folder} { lsort [glob -nocomplain -tails -directory $folder * .*] }

test stick-pulled {a pulled stick is waited for, and nothing is made where it was} -body {
    waitFor {[rova::dashboard::readings recorded] >= 3}
    set first [rova::dashboard::readings recording]
    exec umount -l @STICK@
    set failed [waitFor {[rova::status::state recording] eq "failed"} 10]
    pass 1500
    list $failed [string match "Not recording since ??:??:??: the folder $folder is gone. Waiting for it to come back;\
            looking again at ??:??:??." [banner]] [inside @STICK@] \
        [regexp -all -line "^\\S+ not recording: the folder $folder is gone \\((\\d+) lines are in $first\\);\
            waiting for it to come back$" [readFile [rova::failure::logPath]]]
} -result [list 1 1 {. ..} 1]

test stick-back {once the stick is back, recording goes on there, into a new file} -body {
    regexp -line "the folder $folder is gone \\((\\d+) lines are in" [readFile [rova::failure::logPath]] -> held
    mountStick
    set again [waitFor {[rova::status::state recording] eq "on"} 10]
    waitFor {[rova::dashboard::readings recorded] >= 3}
    lassign [rova::recording::stop] second count
    set files [lmap name [glob -directory $folder *.csv] { lrange [lines $name] 1 end }]
    set readings [concat {*}$files]
    # The first file holds what the log says; the two hold every
    # reading recorded, each once.
    set firstHeld [llength [lrange [lines $first] 1 end]]
    set unique [llength [lsort -unique $readings]]
    failedChecks [list \
        recording-again $again [rova::status::state recording] \
        second-in-folder [expr {[file dirname $second] eq $folder}] $second \
        first-holds-the-logged [expr {$firstHeld == $held}] [list $firstHeld $held] \
        two-files [expr {[llength $files] == 2}] [llength $files] \
        every-reading [expr {[llength $readings] == $held + $count}] [list [llength $readings] $held $count] \
        each-once [expr {$unique == [llength $readings]}] [list $unique [llength $readings]]]
} -result {}

test stick-unmounted-at-start {below a mount point with nothing mounted no folder is made} -body {
    exec umount @STICK@
    lappend rova::recording::mountRoots @BASE@
    set said [list [catch {rova::recording::prepare @STICK@/other} message] $message [inside @STICK@]]
    mountStick
    set said
} -result [list 1 "nothing is mounted on @STICK@, where the folder @STICK@/other is to be" {. ..}]

# The stick's own folder as the recordings folder: pulled, it stays as
# an empty mount point, and is waited for as a folder that is gone.
test stick-is-the-folder {a stick recorded into at its mount point is waited for, and nothing is written there} -body {
    rova::recording::stop
    rova::settings::put recordDir @STICK@
    rova::recording::startNew
    waitFor {[rova::dashboard::readings recorded] >= 3}
    set first [rova::dashboard::readings recording]
    exec umount -l @STICK@
    set failed [waitFor {[rova::status::state recording] eq "failed"} 10]
    pass 1500
    set left [inside @STICK@]
    set waiting [regexp -all -line "^\\S+ not recording: the folder @STICK@ is gone \\((\\d+) lines are in $first\\);\
            waiting for it to come back$" [readFile [rova::failure::logPath]]]
    mountStick
    set again [waitFor {[rova::status::state recording] eq "on"} 10]
    list $left [file dirname [rova::dashboard::readings recording]] [failedChecks [list \
        failed $failed $failed \
        waiting-logged-once [expr {$waiting == 1}] $waiting \
        again $again [rova::status::state recording] \
        first-described [file exists [file rootname $first].meta] [file rootname $first].meta]]
} -result [list {. ..} @STICK@ {}]
