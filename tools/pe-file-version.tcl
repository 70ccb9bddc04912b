# Prints the file version (a.b.c.d) of a Windows program or DLL, read from
# the VS_FIXEDFILEINFO of its version resource, or nothing when it has
# none. Run on the build machine (the MSI's File table takes the versions
# of the cross-built tree: cmake/scripts/MsiTables.cmake).
#
#   tclsh tools/pe-file-version.tcl FILE
#
# Exit status 1, with the reason, when FILE cannot be read or is no PE file.

# The version of the PE file `path`, or "" when it has no version resource.
proc peFileVersion {path} {
    set channel [open $path rb]
    try {
        set data [read $channel]
    } finally {
        close $channel
    }
    if {[string range $data 0 1] ne "MZ"} {
        error "$path is no Windows program or DLL: it does not begin with \"MZ\""
    }
    # The structure begins with its signature 0xFEEF04BD on a 4-byte
    # boundary; a match elsewhere is looked past.
    set signature [binary format iu 0xFEEF04BD]
    for {set at [string first $signature $data]} {$at >= 0} \
            {set at [string first $signature $data [expr {$at + 1}]]} {
        if {$at % 4 == 0} {
            # After the signature: the structure's version, then
            # FileVersionMS and FileVersionLS, each a high and a low word.
            if {[binary scan $data @[expr {$at + 8}]iuiu high low] != 2} {
                error "$path ends inside its version resource"
            }
            return [format %d.%d.%d.%d [expr {$high >> 16}] [expr {$high & 0xFFFF}] \
                        [expr {$low >> 16}] [expr {$low & 0xFFFF}]]
        }
    }
    return ""
}

if {$argc != 1} {
    puts stderr "usage: tclsh [info script] FILE"
    exit 2
}
if {[catch {peFileVersion [lindex $argv 0]} version]} {
    puts stderr "pe-file-version: $version"
    exit 1
}
if {$version ne ""} {
    puts $version
}
