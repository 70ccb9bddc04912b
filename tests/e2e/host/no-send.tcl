# Run by: no-send
@GONE@
set names [list [tk appname] [console eval {tk appname}]]
set child [open "|wish" w]
puts $child [list set names $names]
puts $child {
    set f [open ../sent.txt w]
    foreach name $names { puts $f [list [catch {send -- $name {set ::tcl_version}} message] $message] }
    close $f
    exit
}
flush $child
after 0 {
    test send-refused {a send to rova's or its console's name finds no application} -body {
        waitFor {[file exists ../sent.txt] && [llength [split [string trim [readFile ../sent.txt]] \n]] == 2}
        lmap line [split [string trim [readFile ../sent.txt]] \n] { lindex $line 0 }
    } -result {1 1}
    catch {close $child}
    finishScenario
}

