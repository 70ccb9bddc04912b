# Run by: interactive-starts
test not-interactive {tcl_interactive is 0; the console as Tk's rule has it} -body {
    list $::tcl_interactive [console eval {wm state .}]
} -result [list 0 @CONSOLE@]
after 0 {
    test unknown-command {from the event loop, a program's name or an abbreviation is no command} -body {
        list [catch {hostname} message] $message [catch {pw} message] $message
    } -result {1 {invalid command name "hostname"} 1 {invalid command name "pw"}}
    test console-typed {what the console evaluates runs no program by name} -body {
        console eval {consoleinterp record {catch {hostname} ::typed}}
        set ::typed
    } -result {invalid command name "hostname"}
    finishScenario
}
