# Run by: nul-ends-script
test nul {only the text before the NUL runs} -body {
    CryptSource ../tcl/joined.itcl
    list [info exists b] [info exists c]
} -result {1 0}
