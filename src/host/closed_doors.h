// What the host closes once Tk and its console are up, before any
// application script runs: the ways in that bypass the application.
#pragma once

#include <tcl.h>

// Removes Tk's `send` from the interpreter and from the console's, which
// also withdraws their names from the display's (X11) or the system's
// (Windows) registry of Tk applications, so that no other program can make
// rova evaluate a script. Then sets `tcl_interactive` to 0: Tk's main
// routine has set it (and the console shown or hidden by it), but with 1
// Tcl's `unknown` runs a program for a command no script defines and
// completes abbreviations, in the scripts' event handlers as in the console.
void closeDoors(Tcl_Interp* interp);
