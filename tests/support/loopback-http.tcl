# What the tests' small HTTP servers share: a listener on 127.0.0.1 whose
# port goes to PORTFILE (written whole, so a reader never sees half of it),
# and a whole reply that closes the connection.

proc httpReply {channel contentType body} {
    fconfigure $channel -translation binary
    puts -nonewline $channel "HTTP/1.1 200 OK\r\nContent-Type: $contentType\r\n"
    puts -nonewline $channel "Content-Length: [string length $body]\r\nConnection: close\r\n\r\n$body"
    close $channel
}

proc serveOnLoopback {handler portFile} {
    set server [socket -server $handler -myaddr 127.0.0.1 0]
    set f [open $portFile.part w]
    puts $f [lindex [fconfigure $server -sockname] 2]
    close $f
    file rename -force $portFile.part $portFile
    vwait forever
}
