// Where the host meets Tk's main routine differently on each system
// (tk_main_posix.cpp, tk_main_win32.cpp).
#pragma once

#include <tcl.h>

// Routes the standard channels to Tk's console before Tk's main routine runs,
// where Tk does not do so itself (POSIX; on Windows Tk_MainEx does it).
void initConsoleChannels(Tcl_Interp* interp);

// Shows a launch line's failure where a log sees it, before Tk's main
// routine reports it (the message is the interpreter's result, which is
// kept). Windows: nothing, as Tk's own box shows the message. POSIX: the
// message, as Tk words it, and `errorInfo` go to the process's real
// standard error.
void showLaunchFailure(Tcl_Interp* interp, const char* errorInfo);
