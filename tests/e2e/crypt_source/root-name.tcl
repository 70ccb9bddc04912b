# Run by: root-name
set paths {a.b.c foo..o .hidden a/.b a/b. a.b/c a.b/ {a\b.c} {c:\x.y\z} C:foo.bar ~x.y a/.. {a b.c d}}
test like-file-rootname {tmp names the root name and .tin, for every path} -body {
    lmap path $paths {
        catch {CryptSource $path}
        expr {$tmp eq "[file rootname $path].tin" ? "ok" : "$path: $tmp"}
    }
} -result [lrepeat 13 ok]
test file-redefined {a script's own `file` does not choose the file} -body {
    rename ::file ::realFile
    proc ::file {args} { return ../tcl/raises }
    try {
        list [CryptSource ../tcl/sub.itcl] $tmp
    } finally {
        rename ::file {}
        rename ::realFile ::file
    }
} -result {sub-result ../tcl/sub.tin}

