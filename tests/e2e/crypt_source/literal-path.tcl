# Run by: literal-path
set odd {../tcl/my dir/[ran] $x {y}.itcl}
file mkdir [file dirname $odd]
file copy ../tcl/sub.tin [file rootname $odd].tin
set ran 0
proc ran {} { set ::ran 1 }
test literal {the derived name keeps every character and no command runs} -body {
    list [CryptSource $odd] $tmp $ran
} -result [list sub-result [file rootname $odd].tin 0]

