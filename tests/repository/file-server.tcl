# An HTTP server on 127.0.0.1 that answers every request with FILE, and
# writes the port it listens on to PORTFILE.
#
#   tclsh file-server.tcl FILE PORTFILE
lassign $argv file portFile

proc serve {channel address port} {
    fconfigure $channel -translation crlf
    while {[gets $channel line] > 0} {}
    set f [open $::file rb]
    set body [read $f]
    close $f
    fconfigure $channel -translation binary
    puts -nonewline $channel "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
    puts -nonewline $channel "Content-Length: [string length $body]\r\nConnection: close\r\n\r\n$body"
    close $channel
}

set server [socket -server serve -myaddr 127.0.0.1 0]
set f [open $portFile.part w]
puts $f [lindex [fconfigure $server -sockname] 2]
close $f
file rename -force $portFile.part $portFile
vwait forever
