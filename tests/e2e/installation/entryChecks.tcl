# Run by: installation-window installation-folders
proc entry {path} {
    set f [open $path r]
    set keys {}
    foreach line [split [read $f] \n] {
        if {[regexp {^([A-Za-z]+)=(.*)$} $line -> key value]} { dict set keys $key $value }
    }
    close $f
    return $keys
}
proc entryProblems {entries} {
    set problems {}
    set icon [file join [file dirname [file dirname $::argv0]] data rova.svg]
    dict for {kind path} $entries {
        if {![file exists $path]} {
            lappend problems "$kind: $path missing"
            continue
        }
        if {[catch {exec desktop-file-validate $path} complaint]} {
            lappend problems "$kind: $complaint"
        }
        set keys [entry $path]
        set exec [expr {$kind eq "autostart" ? "\"$::argv0\" \"auto\"" : "\"$::argv0\""}]
        foreach {key expected} [list Type Application Name rova Exec $exec \
                                    Path [file dirname $::argv0] Icon $icon] {
            if {![dict exists $keys $key] || [dict get $keys $key] ne $expected} {
                lappend problems "$kind: $key is [expr {[dict exists $keys $key]
                    ? [list [dict get $keys $key]] : "missing"}], not [list $expected]"
            }
        }
    }
    return $problems
}
