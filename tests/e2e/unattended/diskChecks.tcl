# Run by: disk
testConstraint root [file isdirectory @SMALL@]
rova::dashboard::readings interval 100
set defaultSpaceMs $rova::recording::spaceMs
set rova::recording::spaceMs 300
set rova::monitor::periodMs 300
rova::monitor::start

test panel-figures {the panel shows the file, its rows and the disk's free space, as the status file does} -constraints root -body {
    set path [file join @SMALL@ panel.csv]
    rova::recording::start $path
    waitFor {[rova::dashboard::readings recorded] >= 5 && $rova::recording::freeBytes ne ""}
    pass 400
    rova::panel::refresh
    set shown [lmap part {file elapsed rows space} { .recording.$part cget -text }]
    set rows [expr {[llength [lines $path]] - 1}]
    set free [dfFree @SMALL@]
    set status [statusFile]
    lassign $shown file elapsed rowsShown space
    list $file [rova::status::state disk] [dict get $status file] [dict get $status disk] [failedChecks [list \
        elapsed [regexp {^Recording for 0:00:0\d$} $elapsed] $elapsed \
        rows [expr {$rowsShown eq "$rows rows"}] [list $rowsShown $rows] \
        space [regexp {^2\d\.\d MB free, \d+ h \d+ min left at this rate$|^2\d MB free, \d+ h \d+ min left at this rate$} $space] \
            $space \
        free-as-df [expr {abs($rova::recording::freeBytes - $free) < 262144}] [list $rova::recording::freeBytes $free] \
        panel-shown [winfo ismapped .recording] 0 \
        status-rows [expr {abs([dict get $status rows] - $rows) <= 3}] [list [dict get $status rows] $rows] \
        status-free [expr {[dict get $status freeBytes] > 20000000}] [dict get $status freeBytes] \
        status-seconds-left [string is integer -strict [dict get $status secondsLeft]] [dict get $status secondsLeft]]]
} -result [list panel.csv ok [file join @SMALL@ panel.csv] ok {}] 

# Well before the disk is full, and before a single row is lost.
test disk-warning {a filling disk is warned of in amber, and logged, while every row is still written} -constraints root -body {
    fill @SMALL@ filler 4000000
    set warned [waitFor {[rova::status::state disk] eq "low"} 10]
    set rows [expr {[llength [lines [rova::dashboard::readings recording]]] - 1}]
    lassign [rova::status::banner] level text
    rova::panel::refresh
    set recorded [rova::dashboard::readings recorded]
    set recording [rova::status::state recording]
    set lamp [.header.lamp itemcget lamp -fill]
    set style [.recording.space cget -style]
    set statusLine [.controls.status cget -text]
    set logged [llength [lsearch -all -regexp [logLines] { warning: the disk is almost full: \d\.\d MB free}]]
    set statusSaid [waitFor {[dict get [statusFile] disk] eq "low"} 5]
    list $recording $level $lamp $style [failedChecks [list \
            warned $warned [rova::status::state disk] \
            every-row-written [expr {$rows == $recorded}] [list $rows $recorded] \
            banner [regexp {^The disk is almost full: \d\.\d MB free in @SMALL@, about \d+ h \d+ min of recording at this rate$} $text] \
                $text \
            status-line [string match "*; disk almost full" $statusLine] $statusLine \
            logged-once [expr {$logged == 1}] $logged \
            status-file $statusSaid [statusFile]]]
} -result {on busy #e0a800 Warning.TLabel {}}

test disk-full-after-warning {the warning came before the recording failed} -constraints root -body {
    fill @SMALL@ filler2 0
    set failed [waitFor {[rova::status::state recording] eq "failed"} 20]
    set log [logLines]
    set warning [lsearch -regexp $log { warning: }]
    set full [lsearch -regexp $log { not recording: the disk is full}]
    list $failed [expr {$warning >= 0 && $full > $warning}] [rova::status::state disk]
} -result {1 1 ok}

# The back-off would wait minutes; the free space is looked at as
# often as while recording.
test room-again {auto mode records again within 30 s of room coming back} -constraints root -body {
    rova::recording::stop
    set rova::recording::spaceMs $defaultSpaceMs
    set rova::recording::retries 1
    set rova::recording::retryMs 300000
    set rova::recording::firstRetryMs 300000
    rova::settings::put recordDir @SMALL@
    rova::recording::startNew
    set failed [waitFor {[rova::status::state recording] eq "failed"} 20]
    file delete [file join @SMALL@ filler] [file join @SMALL@ filler2]
    set freed [clock milliseconds]
    set again [waitFor {[rova::status::state recording] eq "on"} 30]
    list $failed $again [expr {[clock milliseconds] - $freed < 30000}] [file dirname [rova::dashboard::readings recording]]
} -result [list 1 1 1 @SMALL@]
