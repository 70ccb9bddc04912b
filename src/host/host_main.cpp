// The process entry's work: prepare the process for Tcl and Tk, split the
// command line and hand the process to Tk's main routine.
#include "host/host_main.h"

#include <clocale>

#include <tcl.h>

#include "app_init.h"
#include "fatal_panic.h"
#include "process_state.h"
#include "script_file_run.h"
#include "host_system.h"
#include "platform/platform.h"
#include "protect/process_state.h"

namespace {

// Tcl declares the panic procedure as taking a const char* format and
// varargs; the host's procedure never returns.
void installPanicProcedure() {
    Tcl_SetPanicProc(fatalPanic);
}

}  // namespace

int hostMain() {
    installPanicProcedure();
    platformRequestMessageQueue(64);
    ShowConsole = true;
    std::setlocale(LC_ALL, "C");

    // The command line split, the program's path in the first slot, and
    // Tcl's encodings from the system's, for which Tcl reads the locale; the
    // C locale is put back for the rest of the run.
    ProgramArguments = platformProgramArguments();
    std::setlocale(LC_ALL, "C");
    if (ProgramArguments.size() > 1) LaunchMode = ProgramArguments[1];
    RunsScriptFile = startRunsScriptFile();
    const PlatformResult folder = platformCheckProgramFolder();
    if (!folder.ok()) platformFatalBox("Error in Wish", folder.reason.c_str());

    Tcl_Interp* interp = Tcl_CreateInterp();
    // A script file run by the development host writes to the process's
    // own standard channels, as under wish, so that a test suite's output
    // reaches its caller.
    if (!RunsScriptFile) initConsoleChannels(interp);
    runTkMain(appInit, interp);
    return 1;
}
