# Run by: start-non-ascii-folder
test program {argv0, the system encoding and the executable} -body {
    list [file exists $argv0] [string equal [info nameofexecutable] $argv0] [encoding system] \
        [string match "*/rova caf\u00e9 \u2013 *" $argv0]
} -result {1 1 @ENCODING@ 1}
if {$LINUX} {
    test link-to-self {a link made from argv0 starts a program that exists} -body {
        CreateLink ../self.desktop -objectPath $argv0
        set f [open ../self.desktop]; fconfigure $f -encoding utf-8; set entry [read $f]; close $f
        regexp -line {^Exec="(.*)"$} $entry -> exec
        list [string equal $exec $argv0] [file exists $exec]
    } -result {1 1}
} else {
    test libraries {Tcl's and Tk's libraries and encodings are the tree's own, in the folder} -body {
        set root [file dirname [file dirname $argv0]]
        failedChecks [list tcl-library [string equal [info library] $root/lib/tcl8.6] [info library] \
                          tk-library [string equal $tk_library $root/lib/tk8.6] $tk_library \
                          encodings [string equal [lindex [encoding dirs] 0] $root/lib/tcl8.6/encoding] \
                              [encoding dirs]]
    } -result {}
}

