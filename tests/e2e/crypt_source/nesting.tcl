# Run by: nesting
foreach limit {4000 100000} {
    test nesting-$limit "at recursion limit $limit" -body {
        interp recursionlimit {} $limit
        list [catch {CryptSource ../tcl/self.itcl} message options] $message \
            [dict get $options -errorcode] [CryptSource ../tcl/sub.itcl]
    } -result [list 1 "Error: CryptSource nested 101 levels deep (at most 100) when loading\
                       ../tcl/self.tin; does a script load itself?" {ROVA SCRIPT NESTING} sub-result]
}
# The start script is the first level.
test nesting-inner-levels {every level up to the bound loads} -body {
    set ::depth 0
    CryptSource ../tcl/counted.itcl
    set ::depth
} -result 99

