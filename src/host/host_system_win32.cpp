// The host on Windows: Tk's main routine takes the wide vector and does the
// rest of what the host needs itself; LINUX is 0.
#define UNICODE  // Tk's header then declares Tk_MainExW
#include "host_system.h"

#include <windows.h>
#include <tk.h>

#include "platform/platform.h"

int linuxFlag() {
    return 0;
}

void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp) {
    int argc;
    wchar_t** argv;
    platformArgumentVector(&argc, &argv);
    Tk_MainExW(argc, argv, appInit, interp);
}

void initConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void showLaunchFailure(Tcl_Interp*, const std::string&, const std::string&) {
    // Tk's main routine shows the failure in a box of its own; a GUI
    // program has no standard error to write errorInfo to.
}

void showScriptFailure(Tcl_Interp*, const char* errorInfo) {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    Tcl_Channel error = Tcl_GetStdChannel(TCL_STDERR);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || error == nullptr) {
        platformFatalBox("Error in startup script", errorInfo);
    }
    Tcl_WriteChars(error, errorInfo, -1);
    Tcl_WriteChars(error, "\n", 1);
    Tcl_Flush(error);
}
