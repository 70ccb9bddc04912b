# Run by: refused-calls
foreach {name call code message} @REFUSED@ {
    test $name $call -body {
        list [catch $call result options] [dict get $options -errorcode] $result
    } -result [list 1 $code $message]
}

