// What the host does differently on each system (host_system_posix.cpp,
// host_system_win32.cpp): how it meets Tk's main routine, and what it tells
// the scripts about the system.
#pragma once

#include <string>

#include <tcl.h>

// The value of the scripts' global LINUX: 0 on Windows, 1 elsewhere, so the
// application's scripts can tell the systems apart.
int linuxFlag();

// Hands the process to Tk's main routine (Windows: Tk_MainExW, the wide
// vector; POSIX: Tk_MainEx) with the platform's argument vector
// (platformArgumentVector). On POSIX a SIGTERM then ends the process
// through the scripts' `exit`, called from the event loop. Returns only if
// Tk's main routine does.
void runTkMain(Tcl_AppInitProc* appInit, Tcl_Interp* interp);

// Routes the standard channels to Tk's console before Tk's main routine runs,
// where Tk does not do so itself (POSIX; on Windows Tk_MainEx does it).
void initConsoleChannels(Tcl_Interp* interp);

// Shows a launch line's failure where a log sees it, before Tk's main
// routine reports it (the message is the interpreter's result, which is
// kept). Windows: nothing, as Tk's own box shows the message. POSIX: the
// message, as Tk words it, `hint` (when not empty) and `errorInfo` go to
// the process's real standard error.
void showLaunchFailure(Tcl_Interp* interp, const std::string& hint, const std::string& errorInfo);

// Shows why the script file that the development host ran failed, its
// errorInfo, as wish does: on the process's standard error (Tcl's channel);
// on Windows, where a program started without one has none, in a box,
// which ends the process with status 1.
void showScriptFailure(Tcl_Interp* interp, const char* errorInfo);
