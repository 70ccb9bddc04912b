// The host's process-wide values that start-up prepares. LaunchMode, which
// must be constructed after the cipher context, is beside that context
// (protect/process_state.h).
#pragma once

#include <string>
#include <vector>

// Whether appInit creates Tk's console window. Always on in this program.
extern bool ShowConsole;

// Whether this start runs a script file named on the command line instead
// of the launch line (rova-plain only; see script_file_run.h). Set by the
// entry before Tk's main routine runs.
extern bool RunsScriptFile;

// The words of the argument vector that Tk's main routine is handed, as Tcl
// text (the first is the executable's path); kept so that appInit can undo
// Tk's reading of a mode word as a startup script.
extern std::vector<std::string> ProgramArguments;
