// Tk's main routine outside Windows: its console channels, and a launch
// failure on the process's real standard error.
#include "tk_main.h"

#include <cstdio>

#include <tk.h>

void initConsoleChannels(Tcl_Interp* interp) {
    Tk_InitConsoleChannels(interp);
}

void showLaunchFailure(Tcl_Interp* interp, const char* errorInfo) {
    // Tk's own words for it, which it writes into the console after this,
    // then where it arose; in the system's encoding, as Tcl writes to a terminal.
    Tcl_DString message;
    Tcl_DString place;
    Tcl_UtfToExternalDString(nullptr, Tcl_GetStringResult(interp), -1, &message);
    Tcl_UtfToExternalDString(nullptr, errorInfo, -1, &place);
    std::fprintf(stderr, "application-specific initialization failed: %s\n%s\n", Tcl_DStringValue(&message),
                 Tcl_DStringValue(&place));
    std::fflush(stderr);
    Tcl_DStringFree(&message);
    Tcl_DStringFree(&place);
}
