// rova-plain, the development host, runs a script file named on its command
// line as wish does (`rova-plain FILE ?ARG ...?`), with the host's commands:
// a test suite of an application runs in it, and its exit status tells.
// rova itself runs nothing but its launch line, whatever its arguments.
#pragma once

#include <tcl.h>

// Whether this start runs a script file: the development host, given a
// first argument that Tk's main routine takes for a startup script (not
// empty, not beginning with "-") and that is no mode word. Read from
// LaunchMode, which the entry has set.
bool startRunsScriptFile();

// Evaluates Tk's startup script (argv0, argv and argc already describe
// it, and tcl_interactive is 0) and never returns: when it fails, its
// errorInfo goes to standard error (showScriptFailure) and the process
// exits 1; otherwise Tk's event loop runs until the application's windows
// are gone or the script calls `exit`, and the process exits 0 (or with
// the status given to `exit`).
[[noreturn]] void runScriptFile(Tcl_Interp* interp);
