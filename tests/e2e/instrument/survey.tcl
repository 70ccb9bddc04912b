# Run by: survey
set report [DeviceList]
test blocks {three blocks, then the trial line} -body {
    list [regexp -all {Device Found\n} $report] [string range $report end-12 end]
} -result {3 {opened device}}
test first-block {missing strings read (null); interface -1 ends with an empty line} -body {
    string range $report 0 [string first "\n\n" $report]
} -result "Device Found\n  type: 1a2b 0001\n  path: /sim/hidraw0\n  serial_number: (null)\n  Manufacturer: Generic\n  Product:      (null)\n  Release:      110\n  Interface:    -1\n"
test cut {a character above U+00FF ends its line; the product follows at once} -body {
    regexp {Manufacturer: (Rova[^\n]*)} $report -> line
    # µ is a character of the result, in Tcl's own UTF-8 form.
    list $line [string bytelength $line]
} -result [list "Rova \u00b5Lab   Product:      RM-4" 31]
test trial-closed {the trial device is closed at once and the handle left alone} -body {
    list [llength [simLines {open *}]] [llength [simLines {close *}]] [DeviceConnect]
} -result {1 1 1}

