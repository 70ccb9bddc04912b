# Run by: packages-present
test packages {each package loads} -body {
    lmap package {json csv sha256 hook base64 struct::list tcltest msgcat} {
        if {![catch {package require $package} problem]} continue
        list $package $problem
    }
} -result {}

