# Run by: settings
# The message names the first three and how many more; rova.log has
# every one.
test file-values {bad values and lines are left out and named; the good ones are taken} -body {
    set problem $rova::settings::problem
    set more "and 9 more, listed in [file nativename [rova::failure::logPath]]."
    set log [readFile [rova::failure::logPath]]
    # (The names alone: the log's path may hold any of the needles.)
    set named [string range $problem 0 [string first "; and 9 more" $problem]]
    # Each bad value, whether the message names it (the first three do);
    # the log names every one. The needles the message or log gets wrong.
    set named [lmap {needle inMessage} [list 250.5 1 1e3 1 Inf 1 NaN 0 1e9 0 -5 0 0x10 0 "\"windows \{\"" 0 \
            terminal 0 servicePin 0] {
        set message [expr {[string first $needle $named] >= 0}]
        set logged [expr {[string first $needle $log] >= 0}]
        if {$message == $inMessage && $logged} continue
        list $needle message $message log $logged
    }]
    list [rova::settings::get sampleMs] [rova::dashboard::readings interval] [rova::settings::get chartSeconds] \
        [rova::settings::get windows] [string match "Settings left at their defaults: *" $problem] \
        $named [string equal [string range $problem end-[string length $more] end] " $more"] \
        [string match "*Settings left*" $rova::dashboard::fullMessage]
} -result {300 300 60 {} 1 {} 1 1}

# Files no settings file can be: a thousand junk lines, more than 64 KB,
# a FIFO (never waited on), a link to a device; a link to a good file is
# read. Each gives one short message, and the defaults stand.
test file-hostile {junk, a huge file, a FIFO or a device give one short message; a link to a file is read} -body {
    set path [rova::settings::path]
    set kept [readFile $path]
    set results {}
    foreach {case make} {
        junk   { set f [open $path w]; for {set i 0} {$i < 1000} {incr i} { puts $f "junk line $i" }; close $f }
        huge   { set f [open $path w]; puts -nonewline $f [string repeat "sampleMs 300\n" 6000]; close $f }
        fifo   { exec mkfifo $path }
        device { file link -symbolic $path /dev/zero }
        link   { set f [open $path.real w]; puts $f "sampleMs 400"; close $f; file link -symbolic $path $path.real }
    } {
        file delete $path
        eval $make
        rova::settings::restore
        lappend results $case [rova::settings::get sampleMs] [expr {[string length $rova::settings::problem] < 300}] \
            [regexp -inline {and \d+ more|holds \d+ bytes, more than the 65536|not a regular file \(it is a \w+\)} \
                 $rova::settings::problem]
    }
    file delete $path $path.real
    set f [open $path w]; puts -nonewline $f $kept; close $f
    rova::settings::restore
    set results
} -result {junk 500 1 {{and 997 more}} huge 500 1 {{holds 78000 bytes, more than the 65536}}\
           fifo 500 1 {{not a regular file (it is a fifo)}} device 500 1 {{not a regular file (it is a characterSpecial)}}\
           link 400 1 {}} -constraints unix

# A ~user that names no user, or a NUL, makes no folder: the value is
# left out and the default stands, from the file and from the environment.
test unusable-paths {~nosuchuser and a NUL in a path are unusable values, never an error} -body {
    set ::env(HOME) /home/rova-test
    # value, whether it is refused, what is said of it
    set results [lmap {value refused said} [list \
            ~nosuchuser/x 1 {begins with ~nosuchuser, which names no user here} \
            "/x\0y" 1 {holds a NUL character} ~/recordings 0 ~/recordings ~ 0 ~] {
        set failed [catch {rova::settings::checked recordDir $value} message]
        set shown [regexp -inline {begins with ~nosuchuser, which names no user here|holds a NUL character|^~.*} $message]
        if {$failed == $refused && $shown eq [list $said]} continue
        list $value $failed $message
    }]
    set saved [list $::env(XDG_DATA_HOME) $::env(XDG_CONFIG_HOME)]
    set ::env(XDG_DATA_HOME) ~nosuchuser
    set ::env(XDG_CONFIG_HOME) ~nosuchuser/x
    set folders [list [rova::common::dataFolder] [rova::common::configFolder]]
    if {[string match *nosuchuser* $folders]} { lappend results [list folders $folders] }
    lassign $saved ::env(XDG_DATA_HOME) ::env(XDG_CONFIG_HOME)
    unset ::env(HOME)
    set results
} -result {}

# Without a home, a user name or a temporary folder to stand in, the
# message says what is missing and where rova looked.
test no-folder-at-all {no HOME, no account name, an unusable TMPDIR: the message names each} -constraints unix -body {
    set saved [list $::tcl_platform(user) [info exists ::env(TMPDIR)] [rova::common::environment TMPDIR]]
    set ::tcl_platform(user) ""
    set ::env(TMPDIR) /dev/null
    catch rova::common::home said
    lassign $saved ::tcl_platform(user) hadTemporary temporary
    if {$hadTemporary} { set ::env(TMPDIR) $temporary } else { unset ::env(TMPDIR) }
    string match "rova has no folder for its files: HOME is not set, the user account names no home,\
                  and /dev/null/rova-[file attributes /proc/self -owner] cannot be made in the\
                  temporary folder /dev/null (*)" $said
} -result 1

# A count far outside the range would take hours to check: the panel
# stays locked at once and says how to reset the PIN.
test pin-count-range {a PIN hash with a count outside 1000 to 20000 keeps the panel locked and says so} -body {
    set damaged [lreplace [rova::pin::hash 4711] 1 1 9999999]
    set f [open [rova::settings::path] w]
    puts $f [list servicePin $damaged]
    close $f
    rova::settings::restore
    destroy .service
    rova::service::openWindow
    set said $rova::service::status
    set started [clock milliseconds]
    set unlocked [rova::service::unlock 4711]
    set took [expr {[clock milliseconds] - $started}]
    set locked [rova::service::locked]
    set results [list [rova::settings::get servicePin] $rova::settings::problem [failedChecks [list \
        locked $locked $locked \
        not-unlocked [expr {!$unlocked}] $unlocked \
        refused-at-once [expr {$took < 5000}] $took \
        said [string equal "The stored service PIN is damaged (its count of iterations, 9999999, is outside 1000 to 20000),\
            so the panel stays locked. To reset it, remove the servicePin line from\
            [file nativename [rova::settings::path]] and set a new PIN in File > Settings." $said] $said]]]
    destroy .service
    file delete [rova::settings::path]
    rova::settings::restore
    set results
} -result [list {pbkdf2-sha256 9999999 *} {} {}] -match glob

# Only a file an earlier save left is removed in the way of a save.
test leftover-folder {a folder named settings.new is never deleted; the save fails and says so} -body {
    set leftover [rova::settings::path].new
    file mkdir $leftover
    set f [open $leftover/keep w]; close $f
    set failed [catch rova::settings::save said]
    set results [list $failed $said [file exists $leftover/keep]]
    file delete -force $leftover
    set results
} -result [list 1 "[file nativename [rova::settings::path].new] is in the way (a directory, not a file rova left): remove it, and save again" 1]

test file-samples {with such a file the dashboard samples and records} -body {
    set before [rova::dashboard::readings taken]
    set lines [recorded]
    list [waitFor {[rova::dashboard::readings taken] >= $before + 4}] [waitFor {[recorded] >= $lines + 4}]
} -result {1 1}

# Each row: field, value typed, what the window says. None is taken.
test window-values {the window refuses the same values, and sampling goes on} -body {
    set said [lmap {key value} {
        sampleMs 250.5  sampleMs 1e3  sampleMs Inf  sampleMs NaN  sampleMs 0x100
        chartSeconds 1e9  chartSeconds 9999999999999999999999  chartSeconds 5
        terrainGamma NaN  terrainGamma -Inf  terrainMin 1e400  terrainMax 1e-300
    } {
        rova::dashboard::showSettings
        set rova::settingsWindow::form($key) $value
        .settings.body.buttons.save invoke
        set row [list [winfo exists .settings] [.settings.body.problem cget -text]]
        destroy .settings
        set row
    }]
    set before [rova::dashboard::readings taken]
    set lines [recorded]
    list $said [rova::dashboard::readings interval] [rova::dashboard::chart span] \
        [waitFor {[rova::dashboard::readings taken] >= $before + 4}] [waitFor {[recorded] >= $lines + 4}]
} -result [list [list \
    {1 {Sample every (ms) must be a whole number from 100 to 60000.}} \
    {1 {Sample every (ms) must be a whole number from 100 to 60000.}} \
    {1 {Sample every (ms) must be a whole number from 100 to 60000.}} \
    {1 {Sample every (ms) must be a whole number from 100 to 60000.}} \
    {1 {Sample every (ms) must be a whole number from 100 to 60000.}} \
    {1 {Chart span (s) must be a whole number from 10 to 3600.}} \
    {1 {Chart span (s) must be from 10 to 3600.}} \
    {1 {Chart span (s) must be from 10 to 3600.}} \
    {1 {Terrain gamma must be a number from 0.1 to 5.0.}} \
    {1 {Terrain gamma must be a number from 0.1 to 5.0.}} \
    {1 {Terrain black at (m) must be a whole number from -500 to 9000.}} {1 {Terrain white at (m) must be a whole number from -500 to 9000.}}] 300 60 1 1]

test window-decimal {leading zeros are decimal through the window too} -body {
    rova::dashboard::showSettings
    set rova::settingsWindow::form(sampleMs) 0500
    set rova::settingsWindow::form(chartSeconds) 0090
    .settings.body.buttons.save invoke
    list [winfo exists .settings] [rova::dashboard::readings interval] [rova::dashboard::chart span] \
        [rova::settings::get sampleMs]
} -result {0 500 90 500}

# A service manager may start rova with neither HOME nor the XDG folders.
test no-home {without HOME the folders are under the home the account names} -constraints unix -body {
    set saved [list $::env(XDG_CONFIG_HOME) $::env(XDG_DATA_HOME)]
    unset ::env(XDG_CONFIG_HOME) ::env(XDG_DATA_HOME)
    set folders [list [info exists ::env(HOME)] [rova::common::configFolder] [rova::common::dataFolder]]
    lassign $saved ::env(XDG_CONFIG_HOME) ::env(XDG_DATA_HOME)
    list $folders [rova::common::configFolder]
} -result [list [list 0 [file join [file normalize ~$::tcl_platform(user)] .config rova] \
                     [file join [file normalize ~$::tcl_platform(user)] .local share rova]] \
               [file join $::env(XDG_CONFIG_HOME) rova]]

# A settings.new left world-writable by something else.
test file-private {the settings file is written private, whatever was left beside it} -constraints unix -body {
    set leftover [rova::settings::path].new
    close [open $leftover w]
    file attributes $leftover -permissions 0666
    rova::settings::save
    list [file attributes [rova::settings::path] -permissions] [file exists $leftover]
} -result {00600 0}

# The form written by earlier versions: the PIN enciphered with CryptEncode.
test old-pin {a PIN in the old enciphered form is read once and rewritten as a hash} -body {
    set f [open [rova::settings::path] w]
    puts $f [list servicePin [rova::settings::encode 4711]]
    close $f
    rova::settings::restore
    set saved [dict create {*}[readFile [rova::settings::path]]]
    set stored [dict get $saved servicePin]
    set held [rova::settings::get servicePin]
    set settingsProblem $rova::settings::problem
    rova::service::openWindow
    set locked [rova::service::locked]
    failedChecks [list \
        stored-as-hash [rova::pin::isHash $stored] $stored \
        stored-matches [rova::pin::matches 4711 $stored] $stored \
        held-matches [rova::pin::matches 4711 $held] $held \
        no-problem [expr {$settingsProblem eq ""}] $settingsProblem \
        service-locked $locked $locked \
        unlocks [rova::service::unlock 4711] 0]
} -result {}

# RFC 7914's and the usual PBKDF2-HMAC-SHA256 vectors (first 32 bytes).
test pbkdf2 {the PIN hash is PBKDF2 with HMAC-SHA256} -body {
    lmap {password salt count} {password salt 1  password salt 2  passwd salt 1} {
        binary scan [rova::pin::pbkdf2 $password $salt $count] H* hex
        set hex
    }
} -result [list 120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b \
    ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43 \
    55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc]

test pin-salted {the same PIN twice gives two hashes, each matching it} -body {
    set one [rova::pin::hash 1234]
    set two [rova::pin::hash 1234]
    failedChecks [list \
        salted [expr {$one ne $two}] [list $one $two] \
        first-matches [rova::pin::matches 1234 $one] $one \
        second-matches [rova::pin::matches 1234 $two] $two \
        other-pin-refused [expr {![rova::pin::matches 1235 $one]}] $one]
} -result {}

# Hashes as rova stores them, made by an earlier build: they must go on
# matching their PINs (the second one's PIN is not ASCII).
test pin-stored {stored hashes still match their PINs, and only them} -body {
    set stored {
        {pbkdf2-sha256 1000 00112233445566778899aabbccddeeff 4b0d6c5e9f2c4e45fc391901b8bb146ad2a31b25ecfc2da156c87c03c0ceadfc}
        {pbkdf2-sha256 1200 0f1e2d3c4b5a69780f1e2d3c4b5a6978 7cbc685c40e9b93e62e0e90c5eb0623a3f248542d45e2ba6b36eba2825d97d93}
    }
    # PIN, hash, whether they match
    lmap {pin hash matches} [list 4711 [lindex $stored 0] 1 4712 [lindex $stored 0] 0 \
            "Gr\u00fc\u00dfe 1" [lindex $stored 1] 1 "Grusse 1" [lindex $stored 1] 0] {
        if {[rova::pin::matches $pin $hash] == $matches} continue
        list $pin $hash
    }
} -result {}

# A batch is taken whole or not at all: a bad value among good ones, or
# a file that cannot be written, changes neither the settings nor the
# file; a good batch changes both.
test put-all {putAll takes every value of a batch and saves them, or changes nothing} -body {
    set keys {chartSeconds operator terrainGamma sampleMs}
    rova::settings::save
    set file [readFile [rova::settings::path]]
    set before [lmap key $keys { rova::settings::get $key }]
    set refused [list [catch {rova::settings::putAll {chartSeconds 120 operator Kim sampleMs 50 terrainGamma 9}} \
                          said options] $said [dict get $options -errorcode]]
    set unchanged [list [expr {[lmap key $keys { rova::settings::get $key }] eq $before}] \
        [expr {[readFile [rova::settings::path]] eq $file}]]
    file mkdir [rova::settings::path].new
    set unsaved [list [catch {rova::settings::putAll {chartSeconds 120 operator Kim}} said] \
        [string match "*is in the way*" $said] \
        [expr {[lmap key $keys { rova::settings::get $key }] eq $before}] \
        [expr {[readFile [rova::settings::path]] eq $file}]]
    file delete -force [rova::settings::path].new
    rova::settings::putAll {chartSeconds 0120 operator Kim}
    set saved [lmap key {chartSeconds operator} { rova::settings::get $key }]
    rova::settings::restore
    lappend saved {*}[lmap key {chartSeconds operator} { rova::settings::get $key }]
    set f [open [rova::settings::path] w]
    puts -nonewline $f $file
    close $f
    rova::settings::restore
    list $refused $unchanged $unsaved $saved
} -result [list [list 1 {sampleMs "50" must be from 100 to 60000; terrainGamma "9" must be from 0.1 to 5.0} \
                     {ROVA SETTINGS REFUSED {sampleMs {must be from 100 to 60000} terrainGamma {must be from 0.1 to 5.0}}}] \
               {1 1} {1 1 1 1} {120 Kim 120 Kim}]

# The window's save is one batch: what it refuses or cannot write leaves
# every setting, the chart and the file as they were.
test window-all-or-nothing {a refused value or a failed save in the window changes no setting} -body {
    set file [readFile [rova::settings::path]]
    set before [list [rova::settings::get operator] [rova::settings::get chartSeconds] [rova::dashboard::chart span]]
    # The problem shown: the whole text, or how it begins (then says what to do).
    set cases [list 9 0 {Terrain gamma must be from 0.1 to 5.0.} whole \
                   2.0 1 "Cannot save the settings: [file nativename [rova::settings::path].new] is in the way" begins]
    lmap {gamma leftover problem form} $cases {
        if {$leftover} { file mkdir [rova::settings::path].new }
        rova::dashboard::showSettings
        set rova::settingsWindow::form(operator) "Kim Lee"
        set rova::settingsWindow::form(chartSeconds) 120
        set rova::settingsWindow::form(terrainGamma) $gamma
        .settings.body.buttons.save invoke
        set shown [.settings.body.problem cget -text]
        set now [list [rova::settings::get operator] [rova::settings::get chartSeconds] [rova::dashboard::chart span]]
        set failed [failedChecks [list window-open [winfo exists .settings] {} \
                                      problem-shown [expr {$form eq "whole" ? $shown eq $problem
                                                                      : [string first $problem $shown] == 0}] $shown \
                                      settings-unchanged [expr {$now eq $before}] $now \
                                      file-unchanged [expr {[readFile [rova::settings::path]] eq $file}] {}]]
        destroy .settings
        file delete -force [rova::settings::path].new
        if {![llength $failed]} continue
        list gamma $gamma $failed
    }
} -result {}
