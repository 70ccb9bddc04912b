// The host on Windows: Tk's main routine takes the wide vector and does the
// rest of what the host needs itself; LINUX is 0.
#define UNICODE  // Tk's header then declares Tk_MainExW
#include "host_system.h"

#include <cstring>
#include <string>

#include <windows.h>
#include <tk.h>

#include "platform/platform.h"
#include "process_state.h"

namespace {

// Tcl's library folder, and with it its encodings, found from the program's
// own folder whatever the folder's name. Tcl derives the folder (lib/tcl8.6
// beside bin/) from the wide module path, but Tcl 8.6.16 (not 8.6.13) reads
// it back through the system encoding of that moment, its built-in
// iso8859-1, before it has loaded the system's own: in a folder whose name
// holds a character outside iso8859-1 (an en dash) the path it keeps names
// another folder, so the system's encoding is never found and stays
// iso8859-1. The same folder, from the program's path as Tcl text, goes
// first in the encodings' search path, the system's encoding is chosen
// again, and Tcl_Init looks for init.tcl there (after TCL_LIBRARY, as for
// Tcl's own default). Where Tcl got the path right this changes nothing.
void useTreeTclLibrary(Tcl_Interp* interp, const std::string& programPath) {
    const std::size_t bin = programPath.rfind('/');
    const std::size_t root = bin == std::string::npos || bin == 0 ? std::string::npos : programPath.rfind('/', bin - 1);
    if (root == std::string::npos) return;
    const std::string library = programPath.substr(0, root) + "/lib/tcl" TCL_VERSION;

    Tcl_Obj* encodings = Tcl_NewStringObj((library + "/encoding").c_str(), -1);
    Tcl_Obj* searchPath = Tcl_NewListObj(1, &encodings);
    Tcl_IncrRefCount(searchPath);
    Tcl_Obj* tclPath = Tcl_GetEncodingSearchPath();
    int count = 0;
    Tcl_Obj** folders = nullptr;
    Tcl_ListObjGetElements(nullptr, tclPath, &count, &folders);
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(Tcl_GetString(folders[i]), Tcl_GetString(encodings)) != 0) {
            Tcl_ListObjAppendElement(nullptr, searchPath, folders[i]);
        }
    }
    Tcl_SetEncodingSearchPath(searchPath);
    Tcl_DecrRefCount(searchPath);
    Tcl_DString system;
    Tcl_SetSystemEncoding(nullptr, Tcl_GetEncodingNameFromEnvironment(&system));
    Tcl_DStringFree(&system);

    Tcl_SetVar2(interp, "tclDefaultLibrary", nullptr, library.c_str(), TCL_GLOBAL_ONLY);
}

}  // namespace

int linuxFlag() {
    return 0;
}

void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp) {
    int argc;
    wchar_t** argv;
    platformArgumentVector(&argc, &argv);
    useTreeTclLibrary(interp, ProgramArguments[0]);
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
