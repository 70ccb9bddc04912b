# Run by: normal-mode auto-mode installation-mode
set programPath [file join [pwd] @EXE@]
test linux {LINUX is set before the start script} -body { set LINUX } -result @LINUX@
test auto-start {auto_start exists only in auto mode, as 1} -body {
    expr {[info exists auto_start] ? $auto_start : "none"}
} -result [expr {@AUTO@ ? 1 : "none"}]
test argv {the arguments after the program} -body { list $argc $argv } \
    -result [list [llength @ARGV@] @ARGV@]
test argv0 {argv0 is the program's path, with forward slashes} -body {
    list [string equal $argv0 $programPath] [string first \\ $argv0]
} -result {1 -1}
test host-flag {HostFlag answers 1 with any arguments} -body {
    list [HostFlag] [HostFlag a b {c d}]
} -result {1 1}
test no-startup-script {Tk is left no startup script to run} -body {
    info script
} -result {}

