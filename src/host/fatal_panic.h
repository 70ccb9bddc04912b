#pragma once

// Tcl's panic procedure for the host: shows the formatted message in the
// "Fatal Error in Wish" box and ends the process with exit status 1.
[[noreturn]] __attribute__((format(printf, 1, 2))) void fatalPanic(const char* format, ...);
