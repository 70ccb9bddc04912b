# Run by: got-nothing
apply {{dir} { CryptSource [file join $dir pkgIndex.itcl] }} ../tcl
package require rova::instrument
# The host's own commands stand in for an instrument that is there
# and answers as `answer` says.
rename DeviceConnect {}
rename DeviceList {}
rename DeviceCommand {}
proc DeviceConnect {} { return 1 }
proc DeviceList {} { return "" }
proc DeviceCommand {args} { return $::answer }
# The host's answer to a measure, and whether the instrument is
# still connected afterwards.
set table {
    "Got Nothing after 250."    1
    "Got Nothing after 400."    1
    "Got Nothing after 1."      1
    "Unable to write()"         0
    "Unable to read()"          0
}
test answers {only a failure that is no missing reply loses the instrument} -body {
    lmap {reply expected} $table {
        set instrument [rova::instrument::Instrument new 60000]
        # Connected, and its identify still owed.
        set ::answer "Got Nothing after 250."
        $instrument start
        set before [$instrument connected]
        set ::answer $reply
        $instrument send measure
        set after [$instrument connected]
        $instrument destroy
        if {$before == 1 && $after == $expected} continue
        list $reply $before $after
    }
} -result {}

