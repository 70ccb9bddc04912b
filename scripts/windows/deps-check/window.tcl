# wish86.exe maps a window and writes what it saw to window.out.
label .l -text "rova windows-deps check"
pack .l
update
set f [open window.out w]
puts $f "[tk windowingsystem] [winfo ismapped .]"
close $f
after 500 exit
