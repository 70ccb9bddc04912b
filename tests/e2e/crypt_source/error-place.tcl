# Run by: error-place
test nested {the inner file's line, then the outer file's} -body {
    list [catch {CryptSource ../tcl/outer.itcl} message options] $message \
        [dict get $options -errorcode] [dict get $options -errorinfo]
} -result [list 1 boom {APP BOOM} [join {
    boom
    {    while executing}
    {"error boom {} {APP BOOM}"}
    {    (procedure "fail" line 2)}
    {    invoked from within}
    {"fail"}
    {    (file "../tcl/inner.tin" line 5)}
    {    invoked from within}
    {"CryptSource ../tcl/inner.itcl"}
    {    (file "../tcl/outer.tin" line 3)}
    {    invoked from within}
    {"CryptSource ../tcl/outer.itcl"}} \n]]
test as-source {the same file, plain, sourced: the same line} -body {
    catch {source ../plain/inner.itcl} message options
    regexp -inline {\(file "[^"]*" line \d+\)} [dict get $options -errorinfo]
} -result {{(file "../plain/inner.itcl" line 5)}}
test continued {a script whose last line ends in a backslash runs, as source runs it} -body {
    list [CryptSource ../tcl/continued.itcl] [source ../plain/continued.itcl]
} -result {continued continued}
test evaluates {a script that evaluates returns its result, and errorInfo is untouched} -body {
    set ::errorInfo unchanged
    list [CryptSource ../tcl/fine.itcl] $::errorInfo
} -result {fine unchanged}

