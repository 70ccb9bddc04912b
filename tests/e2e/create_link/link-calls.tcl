# Run by: arguments written-links
file mkdir ../links
set expected @EXPECTED@
foreach {name words} @CALLS@ {
    set words [lmap word $words { string map [list @NUL@ \x00 @HALF@ \ud83c] $word }]
    test $name [list CreateLink {*}$words] -body {
        if {[catch {CreateLink {*}$words} result options]} {
            list error [dict get $options -errorcode] $result
        } else {
            list ok $result
        }
    } -result [dict get $expected $name]
}

