# Run by: installation-full-disk
set disk @DISK@
CryptSource ../tcl/rovaInstall.itcl
install_gui [dict create desktop [file join $disk desk]]
test full {reported as not written; the old shortcut stays} -body {
    set rova::install::wanted(menu) 0
    set f [open [file join $disk desk rova.desktop]]
    set old [read $f]
    close $f
    list [rova::install::run] $old
} -result [list [list "Desktop shortcut: not written (cannot save [file join $disk desk rova.desktop];\
                       the old shortcut stays)"] "\[Desktop Entry\]\nType=Application\nName=old\nExec=/bin/old\n"]

