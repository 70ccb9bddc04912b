// The host outside Windows: Tk's main routine with the byte vector and its
// console channels, SIGTERM as the scripts' own `exit`, a launch failure on
// the process's real standard error, and LINUX 1.
#include "host_system.h"

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <tk.h>

#include "platform/platform.h"

namespace {

// SIGTERM (a service manager stopping rova, a shutdown) is turned into a
// call of the scripts' `exit` from the event loop, so that what they do on
// the way out (an exit trace that writes their last state) runs as at an
// orderly end. The handler only writes a byte to a pipe, which is all a
// signal handler may safely do; the event loop reads it. A second SIGTERM
// ends the process at once, as if none had been handled.
int terminationPipe[2] = {-1, -1};
Tcl_Interp* terminationInterp = nullptr;

void onTermination(int) {
    const char byte = 0;
    const ssize_t written = write(terminationPipe[1], &byte, 1);
    static_cast<void>(written);
}

void onTerminationReadable(ClientData, int) {
    char byte;
    while (read(terminationPipe[0], &byte, 1) > 0) {
    }
    Tcl_DeleteFileHandler(terminationPipe[0]);
    if (Tcl_EvalEx(terminationInterp, "exit", -1, TCL_EVAL_GLOBAL) != TCL_OK) Tcl_Exit(0);
}

void endOnTermination(Tcl_Interp* interp) {
    if (pipe(terminationPipe) != 0) return;
    for (const int end : terminationPipe) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    terminationInterp = interp;
    Tcl_CreateFileHandler(terminationPipe[0], TCL_READABLE, onTerminationReadable, nullptr);
    struct sigaction action {};
    action.sa_handler = onTermination;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int linuxFlag() {
    return 1;
}

void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp) {
    int argc;
    char** argv;
    platformArgumentVector(&argc, &argv);
    endOnTermination(interp);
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
