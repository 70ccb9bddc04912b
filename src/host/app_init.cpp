// Interpreter start-up: Tcl, Tk and the console, the host's commands, the key,
// and the launch line of the launch mode.
#include "app_init.h"

#include <cstdio>
#include <string>

#include <tk.h>

#include "closed_doors.h"
#include "extension_table.h"
#include "host_system.h"
#include "launch_failure.h"
#include "launch_mode.h"
#include "script_file_run.h"
#include "process_state.h"
#include "instrument/instrument_handle.h"
#include "platform/platform.h"
#include "protect/key_string.h"
#include "protect/process_state.h"

namespace {

// A launch line loads its start script with CryptSource, then runs what
// follows it: "CryptSource SCRIPT;" and the rest.
struct Launch {
    const char* startScript;
    const char* rest;
};
const Launch InstallationLaunch = {"../tcl/rovaInstall.itcl", " install_gui"};
const Launch MainLaunch = {"../tcl/rovaGUI.itcl", ""};
const char AutoStartLine[] = "global auto_start; set auto_start 1";

Tcl_Obj* textObject(const std::string& text) {
    return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
}

// Tk's main routine reads a first argument that does not begin with "-" as a
// startup script (and "-encoding name file" or "-file file" too). rova runs
// no script but its launch line, whatever the first argument: undo that, and
// set argv0, argv, argc and tcl_interactive as for a start without one, the
// first argument kept in argv.
void keepFirstWordAsArgument(Tcl_Interp* interp) {
    if (Tcl_GetStartupScript(nullptr) == nullptr) return;
    Tcl_SetStartupScript(nullptr, nullptr);

    Tcl_SetVar2Ex(interp, "argv0", nullptr, textObject(ProgramArguments[0]), TCL_GLOBAL_ONLY);
    Tcl_Obj* words = Tcl_NewListObj(0, nullptr);
    for (std::size_t i = 1; i < ProgramArguments.size(); ++i) {
        Tcl_ListObjAppendElement(nullptr, words, textObject(ProgramArguments[i]));
    }
    Tcl_SetVar2Ex(interp, "argv", nullptr, words, TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interp, "argc", nullptr, Tcl_NewIntObj(static_cast<int>(ProgramArguments.size()) - 1),
                  TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interp, "tcl_interactive", nullptr,
                  Tcl_NewIntObj(platformStdinIsInteractive() ? 1 : 0), TCL_GLOBAL_ONLY);
}

// Ends a start whose Tcl, Tk or console failed, showing the interpreter's error.
[[noreturn]] void startFailed(Tcl_Interp* interp) {
    platformFatalBox("Error in Wish", Tcl_GetStringResult(interp));
}

void setLinuxFlag(Tcl_Interp* interp) {
    char line[40];
    std::snprintf(line, sizeof line, "global LINUX; set LINUX %d", linuxFlag());
    Tcl_Eval(interp, line);
}

int evaluateLaunch(Tcl_Interp* interp, const Launch& launch) {
    const std::string line = std::string("CryptSource ") + launch.startScript + ";" + launch.rest;
    return Tcl_Eval(interp, line.c_str());
}

// The launch of the launch mode.
const Launch& launchOfMode() {
    return launchModeIs("installation") ? InstallationLaunch : MainLaunch;
}

}  // namespace

int appInit(Tcl_Interp* interp) {
    if (!RunsScriptFile) keepFirstWordAsArgument(interp);
    if (Tcl_Init(interp) == TCL_ERROR) startFailed(interp);
    if (Tk_Init(interp) == TCL_ERROR) startFailed(interp);
    Tcl_StaticPackage(interp, "Tk", Tk_Init, Tk_SafeInit);
    if (ShowConsole && Tk_CreateConsoleWindow(interp) == TCL_ERROR) startFailed(interp);
    closeDoors(interp);

    resetInstrumentHandle();
    registerExtensionCommands(interp);
    setLinuxFlag(interp);
    keyCipherWithKeyString(ProcessCipher);
    if (RunsScriptFile) runScriptFile(interp);
    const Launch& launch = launchOfMode();
    if (launchModeIs("auto")) Tcl_Eval(interp, AutoStartLine);
    const int status = evaluateLaunch(interp, launch);
    if (status == TCL_ERROR) reportLaunchFailure(interp, launch.startScript);
    return status;
}
