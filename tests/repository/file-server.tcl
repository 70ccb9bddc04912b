# An HTTP server on 127.0.0.1 that answers every request with FILE, and
# writes the port it listens on to PORTFILE.
#
#   tclsh file-server.tcl FILE PORTFILE
lassign $argv file portFile
source [file join [file dirname [file normalize [info script]]] .. support loopback-http.tcl]

proc serve {channel address port} {
    fconfigure $channel -translation crlf
    while {[gets $channel line] > 0} {}
    set f [open $::file rb]
    set body [read $f]
    close $f
    httpReply $channel application/octet-stream $body
}

serveOnLoopback serve $portFile
