// Tk's main routine on Windows takes the wide vector, and does the rest of
// what the host needs itself.
#define UNICODE  // Tk's header then declares Tk_MainExW
#include "tk_main.h"

#include <tk.h>

#include "platform/platform.h"

void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp) {
    int argc;
    wchar_t** argv;
    platformArgumentVector(&argc, &argv);
    Tk_MainExW(argc, argv, appInit, interp);
}

void initConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void showLaunchFailure(Tcl_Interp*, const char*) {
    // Tk's main routine shows the failure in a box of its own; a GUI
    // program has no standard error to write errorInfo to.
}
