# Run by: name-and-tmp
file mkdir ../tcl/conf.d
file copy ../tcl/noext.tin ../tcl/conf.d/start.tin
test rootname {the extension is replaced by .tin and tmp names the file} -body {
    list [CryptSource ../tcl/sub.itcl] $tmp $::loadedFrom
} -result {sub-result ../tcl/sub.tin sub}
test no-extension {a last element without a dot gets .tin appended} -body {
    CryptSource ../tcl/conf.d/start
    list $tmp $::loadedFrom
} -result {../tcl/conf.d/start.tin noext}
test two-extensions {only the last extension is replaced} -body {
    CryptSource ../tcl/a.b.c
    list $tmp $::loadedFrom
} -result {../tcl/a.b.tin a.b}
test extra-words {words after the path are ignored} -body {
    CryptSource ../tcl/sub.itcl these are ignored
} -result sub-result
test script-error {an error of the script passes through with its code} -body {
    list [catch {CryptSource ../tcl/raises.itcl} message options] $message \
        [dict get $options -errorcode] $::before
} -result {1 {raised inside} {APP RAISED} 1}
test caller-scope {inside a procedure the script and tmp are local} -body {
    proc load {} { CryptSource ../tcl/sub.itcl; list $local $tmp }
    unset -nocomplain ::local
    list [load] [info exists ::local]
} -result {{42 ../tcl/sub.tin} 0}
test no-path {no path is an error with an empty message} -body {
    unset -nocomplain tmp
    list [catch CryptSource message] $message [info exists tmp]
} -result {1 {} 0}

