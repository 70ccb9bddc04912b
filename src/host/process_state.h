// The host's process-wide values that start-up prepares.
#pragma once

#include <string>

// The first command-line argument, empty when there is none.
extern std::string LaunchMode;

// Whether appInit creates Tk's console window. Always on in this program.
extern bool ShowConsole;

// The argument vector as handed to Tk's main routine (argv[0] is the
// executable's path); kept so that appInit can undo Tk's reading of a mode
// word as a startup script.
struct ArgumentVector {
    int count;
    char** words;
};
extern ArgumentVector ProgramArguments;
