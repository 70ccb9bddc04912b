// Tk's main routine on Windows does what the host needs itself.
#include "tk_main.h"

void initConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void showLaunchFailure(Tcl_Interp*, const char*) {
    // Tk's main routine shows the failure in a box of its own; a GUI
    // program has no standard error to write errorInfo to.
}
