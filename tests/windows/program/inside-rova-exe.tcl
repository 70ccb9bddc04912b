# Run by: inside-rova-exe
set root [file dirname [pwd]]
test drive {Wine shows the tree on drive Z:, [pwd] is bin/} -body {
    list [string range [pwd] 0 2] [file tail [pwd]]
} -result {Z:/ bin}
test program {argv0 is the module path, with forward slashes} -body {
    list [string equal $argv0 $root/bin/rova.exe] [string first \\ $argv0]
} -result {1 -1}
test platform {32-bit Windows Tcl, win32 Tk, LINUX 0} -body {
    list $tcl_platform(platform) $tcl_platform(pointerSize) [tk windowingsystem] $LINUX
} -result {windows 4 win32 0}
test libraries {Tcl and Tk are the tree's own, found from bin/..} -body {
    list [failedChecks [list tcl-library [string equal $tcl_library $root/lib/tcl8.6] $tcl_library \
                            tk-library [string equal $tk_library $root/lib/tk8.6] $tk_library \
                            info-library [string equal [info library] $tcl_library] [info library]]] \
        [package require msgcat]
} -result [list {} [package require msgcat]]
test console {Tk's console exists} -body {
    console eval {winfo exists .console}
} -result 1
# hidapi 0.13 (Debian 12) cannot initialize under Wine, 0.14 (Debian
# 13) initializes and cannot open what Wine lists.
test real-hidapi {hidapi's start fails under Wine: no instrument, nothing written} -body {
    list [DeviceConnect] [DeviceConnect extra words] \
        [regexp {^unable to (initialize|open device)\n$} [DeviceList]] [DeviceCommand 65 1 2] [DeviceConnect]
} -result [list 0 0 1 "Unable to write()" 0]
puts stdout "diagnostic on stdout"
puts stderr "diagnostic on stderr"
flush stdout
flush stderr
