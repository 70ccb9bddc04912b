# Prints the figures table as Markdown, columns aligned: reads the rows as
# tab-separated lines (measure, rova, reference, ratio, goal, result) on
# standard input.
fconfigure stdin -encoding utf-8
fconfigure stdout -encoding utf-8

set rows [list {Measure rova "Compared with" Ratio Goal Result}]
while {[gets stdin line] >= 0} {
    if {$line ne ""} { lappend rows [split $line \t] }
}
set widths {}
foreach row $rows {
    set i 0
    foreach cell $row {
        set width [string length $cell]
        if {$i >= [llength $widths]} { lappend widths $width }
        if {$width > [lindex $widths $i]} { lset widths $i $width }
        incr i
    }
}
proc line {cells} {
    global widths
    set padded {}
    foreach cell $cells width $widths { lappend padded [format %-*s $width $cell] }
    return "| [join $padded { | }] |"
}
puts [line [lindex $rows 0]]
puts [line [lmap width $widths { string repeat - $width }]]
foreach row [lrange $rows 1 end] { puts [line $row] }
