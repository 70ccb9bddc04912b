// The process entry's work: prepare the process for Tcl and Tk, split the
// command line and hand the process to Tk's main routine.
#include "host/host_main.h"

#include <clocale>

#include <tcl.h>
#include <tk.h>

#include "app_init.h"
#include "command_line.h"
#include "fatal_panic.h"
#include "process_state.h"
#include "platform/platform.h"

namespace {

// Tcl declares the panic procedure as taking a const char* format and
// varargs; the host's procedure never returns.
void installPanicProcedure() {
    Tcl_SetPanicProc(fatalPanic);
}

// Puts the executable's path, written with forward slashes, into argv[0].
void setProgramPath(char** argv, char* modulePath) {
    platformModulePath(modulePath, ModulePathCapacity);
    argv[0] = modulePath;
    for (char* p = modulePath; *p != '\0'; ++p) {
        if (*p == '\\') *p = '/';
    }
}

}  // namespace

int hostMain() {
    installPanicProcedure();
    platformRequestMessageQueue(64);
    ShowConsole = true;
    std::setlocale(LC_ALL, "C");

    platformUseCommandLineSplitter(splitCommandLine);

    int argc;
    char** argv;
    splitCommandLine(platformCommandLine(), &argc, &argv);
    if (argc > 1) LaunchMode = argv[1];

    // An empty command line still gives Tk a program path and a closing null;
    // the vector always has a second (null) slot for that.
    if (argc == 0) argc = 1;
    char modulePath[ModulePathCapacity];
    setProgramPath(argv, modulePath);

    ProgramArguments = ArgumentVector{argc, argv};

    // Tcl's encodings from the system's, so that the command line's words
    // and argv0 are read in the encoding they were written in, and Tcl knows
    // the program's path. Tcl reads the locale for that; the C locale is put
    // back for the rest of the run.
    Tcl_FindExecutable(argv[0]);
    std::setlocale(LC_ALL, "C");
    Tcl_Interp* interp = Tcl_CreateInterp();
    platformInitConsoleChannels(interp);
    Tk_MainEx(argc, argv, appInit, interp);
    return 1;
}
