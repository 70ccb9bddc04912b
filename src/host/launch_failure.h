// What the host shows of a launch line that failed, beyond the message that
// Tk's main routine shows: where the error arose, and, when the start script
// is not where the launch line looks for it, the folder rova was started in.
#pragma once

#include <tcl.h>

// Called with the error of the launch line that loads `scriptPath`. When that
// script could not be opened, appends to the interpreter's result (what Tk
// shows) the current folder and that rova is started from its bin folder.
// Writes errorInfo into Tk's console and shows it, and hands it to the
// platform (POSIX: standard error). The error status and errorInfo stay.
void reportLaunchFailure(Tcl_Interp* interp, const char* scriptPath);
