# Run by: command-words
file mkdir ../links
foreach {name call expected} @CASES@ {
    test $name $call -body {
        if {[catch $call result options]} {
            list error [dict get $options -errorcode] $result
        } else {
            list ok $result
        }
    } -result [lrange $expected 0 end]
}
test decode-long-byte-words {a byte word of 1,000 digits is its low 8 bits} -body {
    set nines [string repeat 9 1000]
    string equal [CryptDecode 8 {*}[lrepeat 8 $nines]] [CryptDecode 8 {*}[lrepeat 8 [expr {$nines % 256}]]]
} -result 1
test list-extra-words {DeviceList ignores its words} -body {
    string equal [DeviceList a b [string repeat c 1000]] [DeviceList]
} -result 1
test link-odd-path {a link path with blanks, brackets, braces and a dollar is one name} -body {
    set path {../links/[odd] {name} $x.desktop}
    CreateLink $path -objectPath /bin/odd
    lsort [glob -tails -directory ../links *]
} -result {{[odd] {name} $x.desktop}}
test link-empty-path-writes-nothing {the empty link path leaves no file in the working directory} -body {
    glob -nocomplain -tails -directory . -types f .*
} -result {}

