// The host outside Windows: Tk's main routine with the byte vector and its
// console channels, a launch failure on the process's real standard error,
// and LINUX 1.
#include "host_system.h"

#include <cstdio>

#include <tk.h>

#include "platform/platform.h"

int linuxFlag() {
    return 1;
}

void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp) {
    int argc;
    char** argv;
    platformArgumentVector(&argc, &argv);
    Tk_MainEx(argc, argv, appInit, interp);
}

void initConsoleChannels(Tcl_Interp* interp) {
    Tk_InitConsoleChannels(interp);
}

void showLaunchFailure(Tcl_Interp* interp, const std::string& hint, const std::string& errorInfo) {
    // Tk's own words for it, which it writes into the console after this,
    // then the folder and where it arose; in the system's encoding, as Tcl
    // writes to a terminal.
    const std::string after = hint.empty() ? errorInfo : hint + "\n" + errorInfo;
    Tcl_DString message;
    Tcl_DString place;
    Tcl_UtfToExternalDString(nullptr, Tcl_GetStringResult(interp), -1, &message);
    Tcl_UtfToExternalDString(nullptr, after.c_str(), -1, &place);
    std::fprintf(stderr, "application-specific initialization failed: %s\n%s\n", Tcl_DStringValue(&message),
                 Tcl_DStringValue(&place));
    std::fflush(stderr);
    Tcl_DStringFree(&message);
    Tcl_DStringFree(&place);
}

void showScriptFailure(Tcl_Interp*, const char* errorInfo) {
    Tcl_Channel error = Tcl_GetStdChannel(TCL_STDERR);
    if (error == nullptr) return;
    Tcl_WriteChars(error, errorInfo, -1);
    Tcl_WriteChars(error, "\n", 1);
    Tcl_Flush(error);
}
