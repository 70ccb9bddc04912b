// Interpreter start-up: Tcl, Tk and the console, the host's commands, the key,
// and the launch line of the launch mode.
#include "app_init.h"

#include <cstdio>

#include <tk.h>

#include "extension_table.h"
#include "launch_failure.h"
#include "process_state.h"
#include "host/key_string.h"
#include "instrument/instrument_handle.h"
#include "platform/platform.h"
#include "protect/process_cipher.h"

namespace {

const char InstallationLaunch[] = "CryptSource ../tcl/rovaInstall.itcl; install_gui";
const char AutoStartLine[] = "global auto_start; set auto_start 1";
const char MainLaunch[] = "CryptSource ../tcl/rovaGUI.itcl;";
// The start scripts the launch lines load.
const char InstallationScript[] = "../tcl/rovaInstall.itcl";
const char MainScript[] = "../tcl/rovaGUI.itcl";

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whole-text equality in which A to Z match a to z.
bool launchModeIs(const char* word) {
    const char* mode = LaunchMode.c_str();
    for (; *mode != '\0' && *word != '\0'; ++mode, ++word) {
        if (asciiLower(*mode) != *word) return false;
    }
    return *mode == '\0' && *word == '\0';
}

// A word of the command line as Tcl text: converted from the system
// encoding, as Tk's main routine converts the words it sets itself.
Tcl_Obj* commandLineWord(const char* word) {
    Tcl_DString text;
    Tcl_ExternalToUtfDString(nullptr, word, -1, &text);
    Tcl_Obj* object = Tcl_NewStringObj(Tcl_DStringValue(&text), Tcl_DStringLength(&text));
    Tcl_DStringFree(&text);
    return object;
}

// Tk's main routine reads a first argument that does not begin with "-" as a
// startup script (and "-encoding name file" or "-file file" too). rova runs
// no script but its launch line, whatever the first argument: undo that, and
// set argv0, argv, argc and tcl_interactive as for a start without one, the
// first argument kept in argv.
void keepFirstWordAsArgument(Tcl_Interp* interp) {
    if (Tcl_GetStartupScript(nullptr) == nullptr) return;
    Tcl_SetStartupScript(nullptr, nullptr);

    Tcl_SetVar2Ex(interp, "argv0", nullptr, commandLineWord(ProgramArguments.words[0]), TCL_GLOBAL_ONLY);
    Tcl_Obj* words = Tcl_NewListObj(0, nullptr);
    for (int i = 1; i < ProgramArguments.count; ++i) {
        Tcl_ListObjAppendElement(nullptr, words, commandLineWord(ProgramArguments.words[i]));
    }
    Tcl_SetVar2Ex(interp, "argv", nullptr, words, TCL_GLOBAL_ONLY);
    Tcl_SetVar2Ex(interp, "argc", nullptr, Tcl_NewIntObj(ProgramArguments.count - 1),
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
    std::snprintf(line, sizeof line, "global LINUX; set LINUX %d", platformLinuxFlag());
    Tcl_Eval(interp, line);
}

// Evaluates the launch lines of the launch mode; *startScript is the script
// they load.
int evaluateLaunchLines(Tcl_Interp* interp, const char** startScript) {
    if (launchModeIs("installation")) {
        *startScript = InstallationScript;
        return Tcl_Eval(interp, InstallationLaunch);
    }
    *startScript = MainScript;
    if (launchModeIs("auto")) {
        Tcl_Eval(interp, AutoStartLine);
        return Tcl_Eval(interp, MainLaunch);
    }
    return Tcl_Eval(interp, MainLaunch);
}

}  // namespace

int appInit(Tcl_Interp* interp) {
    keepFirstWordAsArgument(interp);
    if (Tcl_Init(interp) == TCL_ERROR) startFailed(interp);
    if (Tk_Init(interp) == TCL_ERROR) startFailed(interp);
    Tcl_StaticPackage(interp, "Tk", Tk_Init, Tk_SafeInit);
    if (ShowConsole && Tk_CreateConsoleWindow(interp) == TCL_ERROR) startFailed(interp);

    InstrumentHandle = nullptr;
    registerExtensionCommands(interp);
    setLinuxFlag(interp);
    keyCipherWithKeyString(processCipher);
    const char* startScript = nullptr;
    const int status = evaluateLaunchLines(interp, &startScript);
    if (status == TCL_ERROR) reportLaunchFailure(interp, startScript);
    return status;
}
