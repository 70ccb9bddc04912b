# Run by: lookalike not-answering short-replies
proc everLive {} {
    # The status line as it was at each change, from the start on.
    expr {[lsearch -glob $::lines "Live*"] >= 0}
}
proc watchLine {} {
    set line [.controls.status cget -text]
    if {[lindex $::lines end] ne $line} { lappend ::lines $line }
    after 50 watchLine
}
set ::lines {}
watchLine
test judged {the device is judged after its identify goes unanswered, never "Live"} -body {
    list [waitFor {[state] eq "@HEADING@"} 20] [.controls.status cget -text] \
        [rova::status::hint] [lindex [rova::status::banner] 1] [everLive] \
        [rova::dashboard::readings taken] [.header.lamp itemcget lamp -fill] \
        [regexp -line {^\S+ @HEADING@: } [readFile [rova::failure::logPath]]]
} -result [list 1 @LINE@ @HINT@ @BANNER@ 0 0 #e74c3c 1] -match glob
@AFTER@
