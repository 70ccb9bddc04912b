# Run by: astral-characters
test toupper {case conversion, length and UTF-8 of the script's text} -body {
    set thermometer [encoding convertfrom utf-8 \xF0\x9F\x8C\xA1]
    set upper [CryptSource ../tcl/thermo.itcl]
    list [expr {$upper eq "TEMP $thermometer OK"}] [string length $upper] \
        [expr {[string tolower $upper] eq "temp $thermometer ok"}] \
        [binary encode hex [encoding convertto utf-8 $upper]]
} -result {1 10 1 54454d5020f09f8ca1204f4b}

