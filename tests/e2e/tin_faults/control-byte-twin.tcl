# Run by: control-byte-twin
test control-byte "the script's error, its file and line, no word of key material" -body {
    set status [catch {CryptSource ../tcl/control.itcl} message options]
    set info [dict get $options -errorinfo]
    list $status $message [string match {*(file "../tcl/control.tin" line 3)*} $info] \
        [string first "key material" $info]
} -result {1 boom 1 -1}

