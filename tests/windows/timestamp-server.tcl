# A time-stamp server for the signing test: answers each RFC 3161 request
# that arrives over HTTP with `openssl ts -reply`, using the TSA
# configuration (tsa.cnf, its certificate and key) in FOLDER, and writes the
# port it listens on, on 127.0.0.1, to PORTFILE.
#
#   tclsh timestamp-server.tcl FOLDER PORTFILE
lassign $argv folder portFile
source [file join [file dirname [file normalize [info script]]] .. support loopback-http.tcl]
cd $folder

proc serve {channel address port} {
    fconfigure $channel -translation crlf -buffering full
    set length 0
    while {[gets $channel line] > 0} {
        regexp -nocase {^Content-Length:\s*(\d+)} $line -> length
    }
    fconfigure $channel -translation binary
    set f [open query.tsq wb]
    puts -nonewline $f [read $channel $length]
    close $f
    exec openssl ts -reply -config tsa.cnf -queryfile query.tsq -out reply.tsr 2>/dev/null
    set f [open reply.tsr rb]
    set reply [read $f]
    close $f
    httpReply $channel application/timestamp-reply $reply
}

serveOnLoopback serve $portFile
