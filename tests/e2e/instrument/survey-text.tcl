# Run by: survey-text
set report [DeviceList]
test path {the path as its characters, its UTF-8 as the simulator's} -body {
    regexp {path: ([^\n]*)} $report -> path
    list [string length $path] [binary encode hex [encoding convertto utf-8 $path]]
} -result {9 2f73696d2ff09f8ca12d30}
test string-routines {case conversion and length keep the report's characters} -body {
    set upper [string toupper $report]
    set again [encoding convertfrom utf-8 [encoding convertto utf-8 $report]]
    failedChecks [list case [string equal [string tolower $upper] [string tolower $report]] $upper \
                      length [expr {[string length $upper] == [string length $report]}] [string length $upper] \
                      utf-8 [string equal $again $report] $again]
} -result {}

