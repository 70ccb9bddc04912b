# Run by: any-first-argument
test normal {no auto_start, no startup script, the word in argv} -body {
    failedChecks [list \
        no-auto-start [expr {![info exists auto_start]}] [info exists auto_start] \
        argv0-in-bin [string equal $argv0 [file join [pwd] [file tail $argv0]]] $argv0 \
        one-argument [expr {$argc == 1}] $argc \
        word-in-argv [string equal $argv [list @WORD@]] $argv \
        no-startup-script [expr {[info script] eq ""}] [info script] \
        not-run-as-script [expr {![info exists ::plainRan]}] [info exists ::plainRan]]
} -result {}

