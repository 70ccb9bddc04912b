# Run by: objects-made-elsewhere
# The dashboard's own objects, classes aside.
set objects [lsort [lmap object [dict keys $::makers::madeBy] {
    if {[llength [info commands $object]] && ![info object isa class $object]} { set object } else continue
}]]
test uses-declared {each module's code names just the others' objects declared for it} -body {
    set packages [lsort -unique [dict values $::makers::definedBy]]
    lmap package $packages {
        set others [lmap object $objects {
            if {[dict get $::makers::madeBy $object] eq $package} continue
            set object
        }]
        set named [::makers::named $package $others]
        set declared [expr {[dict exists @USED@ $package] ? [lsort [dict get @USED@ $package]] : {}}]
        if {$named eq $declared} continue
        list $package named $named declared $declared
    }
} -result {}
test makers-declared {each object declared as used is made where declared} -body {
    lmap object [lsort -unique [concat {*}[dict values @USED@]]] {
        set maker [expr {[dict exists $::makers::madeBy $object] ? [dict get $::makers::madeBy $object] : "nothing"}]
        set declared [expr {[dict exists @MADE@ $object] ? [dict get @MADE@ $object] : "nothing declared"}]
        if {$maker eq $declared} continue
        list $object made-by $maker declared $declared
    }
} -result {}

test names-apart {no object the dashboard makes is named as a package or a namespace} -body {
    lmap object $objects {
        if {[string trimleft $object :] ni [package names] && ![namespace exists $object]} continue
        set object
    }
} -result {}
