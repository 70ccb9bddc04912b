# Run by: not-a-file
foreach kind @KINDS@ {
    set path [expr {$kind eq "null" && $LINUX == 0 ? "../tcl/NUL.itcl" : "../tcl/$kind.itcl"}]
    switch $kind {
        fifo { exec mkfifo ../tcl/fifo.tin }
        device { file link -symbolic ../tcl/device.tin /dev/zero }
        null { if {$LINUX} { file link -symbolic ../tcl/null.tin /dev/null } }
        folder { file mkdir ../tcl/folder.tin }
    }
    set twin [file rootname $path].tin
    set why [expr {$kind in {fifo device} ? ": it is not a regular file" : ""}]
    test not-a-file-$kind "a $kind as twin gives the cannot-open error" -body {
        list [catch {CryptSource $path} message options] $message [dict get $options -errorcode] $tmp
    } -result [list 1 "Error: cannot open file $twin, $path$why" {ROVA SCRIPT NOTFILE} $twin]
}

