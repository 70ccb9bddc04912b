# Run by: not-replaced
file mkdir ../links
exec mkfifo ../links/fifo.desktop
set kinds {fifo.desktop fifo}
if {![catch {exec mknod ../links/null.desktop c 1 3}]} { lappend kinds null.desktop characterSpecial }
test not-replaced {each call answers as a failed save; what stood there stays} -body {
    lmap {name kind} $kinds {
        list [CreateLink ../links/$name -o /bin/true] [file type ../links/$name]
    }
} -result [lmap {name kind} $kinds { list {} $kind }]

