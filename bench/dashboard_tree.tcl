# Makes a tree with the shipped dashboard, the way the end-to-end tests make
# one (tests/e2e/harness.tcl), and prints its root; the caller removes it.
#
#   tclsh dashboard_tree.tcl shipped        tcl/ as the build staged it
#   tclsh dashboard_tree.tcl probe          tcl/rovaGUI.tin is bench/probe.tcl,
#                                           which loads the shipped dashboard
#   tclsh dashboard_tree.tcl plain BUILD    bin/ from BUILD's stage (a build
#                                           with ProtectedMode off), tcl/
#                                           the plain scripts of app/ and
#                                           those BUILD writes (BUILD/app/)
#
# Environment: ROVA_STAGE, the staged tree (ROVA_PROTECT as for the harness).
set here [file dirname [file normalize [info script]]]
# The harness's tcltest would take these words for its options.
set arguments $argv
set argv {}
source [file join $here .. tests e2e harness.tcl]

switch -- [lindex $arguments 0] {
    shipped {
        set root [harness::tree {}]
        harness::shipped $root {}
    }
    probe {
        set root [harness::tree [dict create rovaGUI.itcl [harness::readFile [file join $here probe.tcl]]]]
        harness::shipped $root rovaGUI.itcl
    }
    plain {
        set root [harness::tree {}]
        set build [lindex $arguments 1]
        foreach program [glob -directory [file join $build stage bin] *] {
            file copy -force $program [file join $root bin]
        }
        foreach script [concat [glob -directory [file join $here .. app] *.itcl] \
                            [glob -nocomplain -directory [file join $build app] *.itcl]] {
            file copy -force $script [file join $root tcl]
        }
    }
}
puts $root
