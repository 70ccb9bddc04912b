# Run by: lock-holder
startSleeper
set mine [started [pid]]
set theirs [started $::sleeper]
set cases [list \
    reused-pid silent "rova $::sleeper @PORT@ $::token [otherStart $::sleeper]" 0 \
    older-lock silent "rova $::sleeper @PORT@" 0 \
    no-token pid "rova $::sleeper @PORT@ $::token $theirs" 0 \
    wrong-token token "rova $::sleeper @PORT@ $::token $theirs" 0 \
    endless endless "rova $::sleeper @PORT@ $::token $theirs" 0 \
    believed believed "rova $::sleeper @PORT@ $::token $theirs" 1 \
    busy silent "rova [pid] @PORT@ $::token $mine" 1 \
    learned-token believed "rova $::sleeper @PORT@ $::token [otherStart $::sleeper]" 0]
# The last: a rova that is gone, its port answering with its token (as
# a program that asked it before may). Not believed: on Linux no process
# of its pid and start time runs, on Windows nobody keeps its lock open.
foreach {case listener line running} $cases {
    test lock-$case "a lock whose port answers $listener: [expr {$running ? "another rova runs" : "taken over"}]" -body {
        rova::instance::release
        set port [listen $listener]
        writeFile [rova::instance::lockPath] "[string map [list @PORT@ $port] $line]\n"
        set kept [expr {$running ? [open [rova::instance::lockPath] r] : ""}]
        set claimed [rova::instance::claim]
        unlisten
        if {$running} { close $kept }
        set ours [expr {[readFile [rova::instance::lockPath]] eq "$rova::instance::line\n"}]
        if {$running} { file delete [rova::instance::lockPath]; rova::instance::claim }
        list [expr {$claimed ne ""}] $ours
    } -result [list $running [expr {!$running}]]
}
endSleeper
testConstraint linux $::LINUX
testConstraint windows [expr {!$::LINUX}]
test lock-private {the lock is the user's alone, and holds a token and the start time} -constraints linux -body {
    set line [readFile [rova::instance::lockPath]]
    list [file attributes [rova::instance::lockPath] -permissions] [llength $line] \
        [regexp {^[0-9a-f]{32}$} [lindex $line 3]] [expr {[lindex $line 4] eq $mine}]
} -result {00600 5 1 1}
test lock-kept {on Windows the lock holds a token, no start time, and stays while its rova runs} -constraints windows -body {
    set path [rova::instance::lockPath]
    set line [readFile $path]
    set refused [catch {file delete $path} problem]
    failedChecks [list \
        five-words [expr {[llength $line] == 5}] $line \
        token [regexp {^[0-9a-f]{32}$} [lindex $line 3]] $line \
        no-start [expr {[lindex $line 4] eq "-"}] $line \
        kept [expr {$refused && [file exists $path]}] $problem]
} -result {}
