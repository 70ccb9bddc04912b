# Run by: notified
proc standIn {folder} {
    file mkdir $folder
    if {$::LINUX} {
        set path [file join $folder notify-send]
        writeFile $path "#!/bin/sh\necho \"args \$1 \$2 \$3\" >> \"\$(dirname \"\$0\")/asked.txt\"\necho \"ROVA_ALARM_TEXT=\$4\" >> \"\$(dirname \"\$0\")/asked.txt\"\n"
        file attributes $path -permissions 0755
        set separator :
    } else {
        file copy -force $::env(ROVA_TEST_POWERSHELL) [file join $folder powershell.exe]
        set separator {;}
    }
    set ::env(PATH) "[file nativename $folder]$separator$::env(PATH)"
    return [file join $folder asked.txt]
}
proc asked {path} {
    if {![file exists $path]} { return {} }
    lmap line [split [string map {\r {}} [readFile $path]] \n] {
        if {![regexp {^(args|ROVA_ALARM_TEXT=)\s*(.*?)\s*$} $line -> kind value]} continue
        list [string trimright $kind =] $value
    }
}

test one-per-alarm {two losses of the instrument, two notifications, each with the alarm's text} -body {
    set asked [standIn [file normalize notifier]]
    set rova::alarm::everyMs 200
    rova::settings::putAll {alarm 1}
    rova::dashboard::applySettings
    foreach loss {1 2} {
        waitFor {[rova::status::state connection] eq "connected"} 20
        waitFor {[rova::status::state connection] eq "lost"} 20
        lappend said [string range [.alarm.text cget -text] [string length "Alarm: "] end]
    }
    waitFor {[rova::status::state connection] eq "connected"} 20
    rova::settings::putAll {alarm 0}
    rova::dashboard::applySettings
    waitFor {[llength [asked $asked]] >= 4} 30
    pass 1500
    set texts [lmap entry [asked $asked] { lassign $entry kind value; if {$kind ne "ROVA_ALARM_TEXT"} continue; set value }]
    list [llength $texts] [expr {$texts eq $said}] [regexp {^Instrument lost since \d\d:\d\d:\d\d$} [lindex $said 0]] \
        [info exists ::env(ROVA_ALARM_TEXT)]
} -result {2 1 1 0}

test balloon {on Windows the notification is a balloon PowerShell shows, hidden, reading the text from its environment} -constraints win -body {
    set arguments [lindex [lmap entry [asked [file normalize notifier/asked.txt]] {
        lassign $entry kind value; if {$kind ne "args"} continue; set value }] 0]
    regexp {^(.*) -EncodedCommand (\S+)$} $arguments -> options encoded
    set script [encoding convertfrom unicode [binary decode base64 $encoded]]
    list $options [failedChecks [list \
        text-from-environment [string match {*$env:ROVA_ALARM_TEXT*} $script] $script \
        balloon [regexp {ShowBalloonTip\(10000, 'rova: alarm', \$text,} $script] $script \
        disposed [string match {*.Dispose()*} $script] $script \
        no-text-in-script [expr {![string match {*Instrument lost*} $script]}] $script]]
} -result {{-NoProfile -NonInteractive -WindowStyle Hidden} {}}
