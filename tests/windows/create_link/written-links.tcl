# Run by: written-links
file mkdir ../links
set calls [string map [list @BIN@ [pwd]] @CALLS@]
test calls {every call returns an empty result} -body {
    lmap words $calls {
        set result [CreateLink {*}$words]
        if {$result eq ""} continue
        list $words $result
    }
} -result {}
test missing-folder {a link into a missing folder: no error, no folder made} -body {
    list [CreateLink ../nowhere/x.lnk -o {C:\missing.exe}] [file exists ../nowhere]
} -result {{} 0}
