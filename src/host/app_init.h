#pragma once

#include <tcl.h>

// Tk's application-initialisation procedure for rova: brings up Tcl, Tk and
// the console, registers the host's commands, keys the cipher and evaluates
// the launch line of the launch mode. Returns the launch line's status.
int appInit(Tcl_Interp* interp);
