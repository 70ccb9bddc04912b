# Run by: not-a-file
test starts {} -body {
    list [waitFor {[llength [.chart find withtag trace]] > 0}] $rova::timings::problem
} -result [list 1 @SAID@]

