# Run by: survey-text
set report [DeviceList]
test path {the path as its characters, its UTF-8 as the simulator's} -body {
    regexp {path: ([^\n]*)} $report -> path
    list [string length $path] [binary encode hex [encoding convertto utf-8 $path]]
} -result {9 2f73696d2ff09f8ca12d30}
test string-routines {case conversion and length keep the report's characters} -body {
    list [string equal [string tolower [string toupper $report]] [string tolower $report]] \
        [expr {[string length [string toupper $report]] == [string length $report]}] \
        [string equal [encoding convertfrom utf-8 [encoding convertto utf-8 $report]] $report]
} -result {1 1 1}

