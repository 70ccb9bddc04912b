// What the host does with a launch line that failed, beyond the message
// that Tk's main routine shows (the interpreter's result): where the error
// arose, and, when the start script is not where the launch line looks for
// it, the folder rova was started in.
#pragma once

#include <tcl.h>

// Called with the error of the launch line that loads `scriptPath`. rova
// leaves the result, CryptSource's message, as it is and shows nothing
// itself; on POSIX, standard error gets the message, the current folder
// when the start script could not be opened, and errorInfo. The
// development host (rova-plain) also appends that folder to the result and
// writes errorInfo into Tk's console, which it shows. The error status and
// errorInfo stay.
void reportLaunchFailure(Tcl_Interp* interp, const char* scriptPath);
