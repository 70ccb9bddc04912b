# Run by: locked-folder
test locked-shown {the lamp and the banner say that nothing is recorded, and why} -body {
    list [waitFor {[state] eq "Connected"}] [.header.lamp itemcget lamp -fill] \
        [string match "Not recording since ??:??:??: @LOCKED@ * Trying again at ??:??:??." [banner]] \
        [.controls.status cget -text] [.controls.record cget -text] [rova::dashboard::readings recording]
} -result {1 #e74c3c 1 {Live; not recording} {Stop recording} {}}

test locked-logged {rova.log says when recording stopped and why} -body {
    logged "not recording: @LOCKED@ .*; trying again at \\d\\d:\\d\\d:\\d\\d$"
} -result 1

test locked-samples {readings are still taken and shown} -body {
    set before [rova::dashboard::readings taken]
    list [waitFor {[rova::dashboard::readings taken] >= $before + 3}] [regexp {^\d+\.\d\d$} [.values.temperature.value cget -text]]
} -result {1 1}

test locked-settings {the settings window does not take a folder it cannot write} -body {
    rova::dashboard::showSettings
    set rova::settingsWindow::form(recordDir) @LOCKED@
    .settings.body.buttons.save invoke
    set said [list [winfo exists .settings] [string match "Recordings folder: @LOCKED@ *" \
        [.settings.body.problem cget -text]] [rova::settings::get recordDir]]
    destroy .settings
    set said
} -result [list 1 1 @LOCKED@]

test locked-resumes {once the folder can be written, recording resumes there by itself} -body {
    @UNLOCK@
    set resumed [waitFor {[rova::dashboard::readings recording] ne ""} 12]
    set shown [list [banner] [.header.lamp itemcget lamp -fill] [file dirname [rova::dashboard::readings recording]]]
    set logged [logged "recording again, to @LOCKED@/rova-\\d{8}-\\d{6}\\.csv \\(nothing was recorded since \\d\\d:\\d\\d:\\d\\d\\)$"]
    set written [waitFor {[llength [lines [rova::dashboard::readings recording]]] >= 3}]
    list {*}$shown [failedChecks [list \
        resumed $resumed [rova::dashboard::readings recording] \
        logged $logged [readFile [rova::failure::logPath]] \
        rows-written $written [rova::dashboard::readings recording] \
        said [string match "Not recording from ??:??:?? to ??:??:??; recording again to @LOCKED@/rova-*.csv" \
            $rova::dashboard::fullMessage] $rova::dashboard::fullMessage]]
} -result [list {} #2ecc40 @LOCKED@ {}]
