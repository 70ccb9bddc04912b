# Run by: largest-script
test big {the whole script ran} -body {
    CryptSource ../tcl/big.itcl
    set ::last
} -result tail
