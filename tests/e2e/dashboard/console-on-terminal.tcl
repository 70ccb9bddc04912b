# Run by: console-on-terminal
test hidden {the console is withdrawn} -body {
    list $::tcl_interactive [console eval {wm state .}]
} -result {0 withdrawn}

