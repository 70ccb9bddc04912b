# Run by: start-backslash-folder
test program {argv0 keeps the backslash and names the program} -body {
    list [file exists $argv0] [string equal [info nameofexecutable] $argv0] \
        [string match "*/rova back\\\\slash *" $argv0]
} -result {1 1 1}

