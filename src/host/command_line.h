#pragma once

// Splits the raw command line `line` with the Windows rules into a vector of
// words. The vector and its texts live in one Tcl_Alloc block that is never
// released: *argvOut[0..*argcOut-1] are the words, *argvOut[*argcOut] is null.
// Only space and tab separate words. The block has room for at least two
// pointers, so argv[1] is always a valid (null) slot when argc is 0.
void splitCommandLine(const char* line, int* argcOut, char*** argvOut);
