# Run by: report-bytes
DeviceConnect
foreach {name words bytes} [list \
    code-5        {5}                          {5} \
    code-65       {65}                         {65} \
    code-300      {300}                        {0x2c} \
    code-256      {256}                        {0} \
    code-minus-1  {-1}                         {0xff} \
    code-blanks   {{  12abc}}                  {12} \
    params        {1 a5 A5 5 123 -1 xyz +f 0x5} {1 0xa5 0xa5 5 0x12 0xff 0 0x0f 0} \
    params-63     [list 2 {*}{@63@}]          [list 2 {*}[lrepeat 63 0x7f]] \
    params-64     [list 2 {*}{@64@} 55]       [list 2 {*}[lrepeat 63 0x7f]]] {
    test report-$name "DeviceCommand $name" -body {
        DeviceCommand {*}$words
        lastWrite
    } -result [reportHex {*}$bytes]
}

