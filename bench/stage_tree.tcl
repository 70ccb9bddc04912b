# Makes a tree the way the end-to-end tests make one (tests/e2e/harness.tcl):
# bin/ copied from the stage, tcl/rovaGUI.tin protected from the script read
# on standard input, plain/rovaGUI.itcl the same text for wish. Prints the
# tree's root; the caller removes it.
#
# Environment: ROVA_STAGE, the staged tree (ROVA_PROTECT as for the harness).
source [file join [file dirname [file normalize [info script]]] .. tests e2e harness.tcl]

fconfigure stdin -translation lf -encoding utf-8
puts [harness::tree [dict create rovaGUI.itcl [read stdin]]]
