# Run by: foreign-twins
test foreign {each foreign twin is evaluated as it deciphers and CryptSource returns} -body {
    set statuses {}
    set ::named {}
    for {set i 1} {$i <= @COUNT@} {incr i} {
        set ::errorInfo {}
        set status [catch {CryptSource ../tcl/foreign$i.itcl} message options]
        lappend statuses $status
        # A failed one's errorInfo says the file is foreign; the message is Tcl's.
        set note "\n    (../tcl/foreign$i.tin was not made under this program's key material: it deciphers to bytes that are not UTF-8 text)"
        if {$status == 1 && [string first $note [dict get $options -errorinfo]] >= 0
                && ![string match "*key material*" $message]} {
            lappend ::named $i
        }
    }
    failedChecks [list no-crash [expr {[lsort -unique [lmap s $statuses {expr {$s <= 1}}]] eq 1}] $statuses \
                      host-flag [expr {[HostFlag] == 1}] [HostFlag] \
                      each-failure-named [expr {[llength $::named] == [llength [lsearch -all $statuses 1]]}] $::named]
} -result {}
set f [open ../named.txt w]; puts $f $::named; close $f

