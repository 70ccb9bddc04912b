# Run by: each-alone
apply {{dir} { CryptSource [file join $dir pkgIndex.itcl] }} ../tcl
# The index's lines: package -> {version script}.
foreach name [package names] {
    if {![string match rova::* $name]} continue
    set version [package versions $name]
    set index($name) [list $version [package ifneeded $name $version]]
}
# Forgets every module, as if none had been loaded (`package forget`
# takes the index's line too).
proc unload {} {
    foreach {name line} [array get ::index] {
        package forget $name
        package ifneeded $name {*}$line
    }
    catch {namespace delete ::rova}
}
set modules [lsort [array names index]]
test index {the index names the dashboard's modules} -body {
    expr {[llength $modules] >= 15 && "rova::common" in $modules && "rova::settings" in $modules}
} -result 1
test alone {each module's package require works from nothing} -body {
    lmap name $modules {
        unload
        if {[catch {package require $name} version]} { list $name $version } else { continue }
    }
} -result {}
test pairs {each module loads after any other} -body {
    set failed {}
    foreach first $modules {
        foreach second $modules {
            unload
            if {[catch {package require $first; package require $second} problem]} {
                lappend failed [list $first $second $problem]
            }
        }
    }
    set failed
} -result {}
# Everything a package defines lies in the namespace of its name
# (rova::settings in ::rova::settings), and each name it exports is
# one of its commands. A package's own is what requiring it adds once
# the packages it loads are there.
proc namespaces {parent} {
    set all [list $parent]
    foreach child [namespace children $parent] { lappend all {*}[namespaces $child] }
    return $all
}
proc defined {} {
    set names [concat [info commands ::*] [info vars ::*]]
    foreach space [expr {[namespace exists ::rova] ? [namespaces ::rova] : {}}] {
        lappend names {*}[info commands ${space}::*] {*}[info vars ${space}::*] \
            {*}[namespace children $space]
    }
    return [lsort -unique $names]
}
test own-namespace {each package defines only inside the namespace of its name} -body {
    # In a procedure, so that a package's loops meet no global of the test.
    apply {{modules} { lmap name $modules {
        unload
        package require $name
        set needs [lmap other $modules {
            if {$other eq $name || [package provide $other] eq ""} continue
            set other
        }]
        unload
        foreach other $needs { package require $other }
        set before [defined]
        package require $name
        set home ::$name
        set outside [lmap thing [defined] {
            if {$thing in $before || $thing eq $home || [string match ${home}::* $thing]} continue
            set thing
        }]
        set exported [expr {[namespace exists $home] ? [namespace eval $home {namespace export}] : {}}]
        set stale [lmap pattern $exported {
            if {[llength [info commands ${home}::$pattern]]} continue
            set pattern
        }]
        if {![llength $outside] && ![llength $stale]} continue
        list $name $outside $stale
    }}} $modules
} -result {}

