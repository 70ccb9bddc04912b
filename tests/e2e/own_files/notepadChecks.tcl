# Run by: notepad
test notepad-settings {every line of a file with a byte-order mark and CR LF is taken} -body {
    list [rova::settings::get csvBom] [rova::settings::get sampleMs] [rova::settings::get csvSeparator] \
        $rova::settings::problem
} -result {1 300 semicolon {}}

# The file dialog is modal; a stand-in says what it was proposed.
proc proposed {} {
    rename ::tk_getSaveFile ::realSaveFile
    proc ::tk_getSaveFile {args} { set ::initial [dict get $args -initialdir]; return "" }
    rova::dashboard::export
    rename ::tk_getSaveFile {}
    rename ::realSaveFile ::tk_getSaveFile
    return $::initial
}
testConstraint linux $::LINUX
test export-folder {an export is proposed in the recordings folder, else documents, else home; never bin/} -constraints linux -body {
    set home $::env(HOME)
    file delete -force [rova::recording::folder] $home/Documents
    set first [proposed]
    file mkdir $home/Documents
    set second [proposed]
    file mkdir [rova::recording::folder]
    set third [proposed]
    failedChecks [list \
        home-first [expr {$first eq $home}] $first \
        documents-second [expr {$second eq "$home/Documents"}] $second \
        recordings-third [expr {$third eq [rova::recording::folder]}] $third \
        never-bin [expr {[pwd] ni [list $first $second $third]}] [pwd]]
} -result {}
