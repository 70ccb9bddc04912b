# Run by: scaled
# At 144 DPI Tk draws text at twice the size of 72 DPI; what clam and
# the dashboard draw in pixels must grow with it.
test scaled-controls {at 144 DPI check boxes, the lamp and the chart's margins grow with the text} -body {
    set line [font metrics TkDefaultFont -linespace]
    ttk::checkbutton .box -text ""
    ttk::radiobutton .choice -text ""
    ttk::scrollbar .bar
    # Clam's are 21 and 14 pixels at any DPI; the text's line is 24 here.
    set sizes [list [winfo reqwidth .box] [winfo reqwidth .choice] [expr {[winfo reqwidth .bar] / 0.8}]]
    destroy .box .choice .bar
    rova::dashboard::chart draw
    set scaleLeft [lindex [lsort -real [lmap item [.chart find withtag scale] { lindex [.chart coords $item] 0 }]] 0]
    set lamp [winfo reqheight .header.lamp]
    failedChecks [list \
        scaled [expr {[tk scaling] > 1.9}] [tk scaling] \
        boxes-a-line-high [expr {[lmap size $sizes { expr {$size >= $line} }] eq {1 1 1}}] [list $sizes $line] \
        lamp-a-line-high [expr {$lamp >= 0.9 * [font metrics RovaState -linespace]}] $lamp \
        scale-beside-numbers [expr {$scaleLeft eq "" || $scaleLeft > [font measure TkSmallCaptionFont 102.15]}] $scaleLeft]
} -result {}
