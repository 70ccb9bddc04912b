# Run by: installation-folders
@CHECKS@
set folders @FOLDERS@
CryptSource ../tcl/rovaInstall.itcl
install_gui [dict create desktop [file join $folders desk] menu [file join $folders menu]]

test folders-taken {the caller's folders, the platform's for the rest} -body {
    list [rova::install::linkPath desktop] [rova::install::linkPath menu] \
        [string match */autostart/rova.desktop [rova::install::linkPath autostart]]
} -result [list [file join $folders desk rova.desktop] [file join $folders menu rova.desktop] 1]

test written {the shortcuts go to the caller's folders} -body {
    set lines [rova::install::run]
    list $lines [entryProblems [dict create desktop [file join $folders desk rova.desktop] \
                                    menu [file join $folders menu rova.desktop]]]
} -result [list [list "Desktop shortcut: [file join $folders desk rova.desktop]" \
                      "Applications menu entry: [file join $folders menu rova.desktop]"] {}]

test failures {a folder that cannot be made, a path too long: said, not hidden} -body {
    set rova::install::folders [dict create \
        desktop [file join $folders occupied] \
        menu [file join $folders [string repeat x 220]] \
        autostart [file join $folders auto]]
    set rova::install::wanted(autostart) 1
    set lines [rova::install::run]
    list [llength $lines] \
        [string match "Desktop shortcut: not written (*)" [lindex $lines 0]] \
        [string match "Applications menu entry: not written (*too long*)" [lindex $lines 1]] \
        [lindex $lines 2] [entryProblems [dict create autostart [file join $folders auto rova.desktop]]]
} -result [list 3 1 1 "Start automatically at login: [file join $folders auto rova.desktop]" {}]

test desktop-unusable {an XDG_DESKTOP_DIR of ~nosuchuser is left aside: the home's Desktop} -body {
    set ::env(XDG_DESKTOP_DIR) ~nosuchuser/x
    set folder [rova::install::desktopFolder]
    unset ::env(XDG_DESKTOP_DIR)
    expr {$folder eq [file join [rova::common::home] Desktop] || [string match */Schreibtisch $folder]}
} -result 1

test rewritten {a shortcut written again at once, the same bytes, is reported written} -body {
    set rova::install::folders [dict create desktop [file join $folders again]]
    set rova::install::wanted(menu) 0
    set rova::install::wanted(autostart) 0
    list [rova::install::run] [rova::install::run]
} -result [lrepeat 2 [list "Desktop shortcut: [file join $folders again rova.desktop]"]]

# Something at the shortcut's path that the new shortcut cannot
# replace: a folder of that name.
test not-replaced {what stands where a shortcut should go and stays is said, not hidden} -body {
    set rova::install::folders [dict create desktop [file join $folders taken]]
    file mkdir [file join $folders taken rova.desktop keep]
    set rova::install::wanted(menu) 0
    set rova::install::wanted(autostart) 0
    rova::install::run
} -result [list "Desktop shortcut: not written (cannot save [file join $folders taken rova.desktop])"]

