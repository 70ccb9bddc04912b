# Run by: policy-template
apply {{dir} { CryptSource [file join $dir pkgIndex.itcl] }} ../tcl
package require rova::settings
test policy-template {every policy of the template is a setting of its kind and range, under rova's key} -body {
    set admx [readFile @ADMX@]
    set adml [readFile @ADML@]
    set wrong {}
    set named {}
    foreach {-> tag attributes} [regexp -all -inline {<(\w+)\s([^>]*\mvalueName="[^"]*"[^>]*)>} $admx] {
        regexp {\mvalueName="([^"]*)"} $attributes -> name
        lappend named $name
        if {$name eq "locked"} {
            if {$tag ne "multiText"} { lappend wrong "locked is a $tag" }
            continue
        }
        if {![dict exists $rova::settings::table $name]} {
            lappend wrong "$name is no setting"
            continue
        }
        lassign [dict get $rova::settings::table $name] kind range
        switch -- $tag {
            decimal {
                regexp {minValue="(\d+)"} $attributes -> least
                regexp {maxValue="(\d+)"} $attributes -> most
                if {$kind ne "integer" || [list $least $most] ne $range} { lappend wrong "$name: $least to $most" }
            }
            policy { if {$kind ne "flag"} { lappend wrong "$name is no flag" } }
            enum {
                set items [regexp -all -inline {<string>([^<]*)</string>} \
                    [lindex [regexp -inline "<enum id=\"$name\".*?</enum>" $admx] 0]]
                if {$kind ne "one" || [lmap {-> item} $items { set item }] ne $range} { lappend wrong "$name: $items" }
            }
            text {
                regexp {maxLength="(\d+)"} $attributes -> most
                if {$kind in {text path} && $most != $range} { lappend wrong "$name: at most $most" }
                if {$kind ni {text path integer decimal}} { lappend wrong "$name is no text" }
            }
            default { lappend wrong "$name is a $tag" }
        }
    }
    set key [string map {HKEY_LOCAL_MACHINE\\ {}} $rova::machine::policyKey]
    set keys [lsort -unique [lmap {-> key} [regexp -all -inline {\mkey="([^"]*)"} $admx] { set key }]]
    # Every text the template names is in its language file.
    set missing {}
    foreach {-> table id} [regexp -all -inline {\$\((string|presentation)\.(\w+)\)} $admx] {
        set element [expr {$table eq "string" ? "string" : "presentation"}]
        if {![regexp "<$element id=\"$id\">" $adml]} { lappend missing $table.$id }
    }
    list $wrong [lsort $named] [string equal $keys [list $key]] $missing
} -result {{} {chartClock chartSeconds console csvBom csvSeparator locked recordDir sampleMs terrainGamma terrainMax terrainMin} 1 {}}
