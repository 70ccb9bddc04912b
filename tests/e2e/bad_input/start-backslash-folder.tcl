# Run by: start-backslash-folder
test program {argv0 keeps the backslash and names the program} -body {
    failedChecks [list exists [file exists $argv0] $argv0 \
                      executable [string equal [info nameofexecutable] $argv0] [info nameofexecutable] \
                      backslash-kept [string match "*/rova back\\\\slash *" $argv0] $argv0]
} -result {}

