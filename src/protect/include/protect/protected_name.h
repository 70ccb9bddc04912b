#pragma once

#include <string>

#include <tcl.h>

// The name of the protected twin of `path`: its root name, as Tcl's
// "file rootname" computes it on this platform, followed by ".tin". `path`
// is one word throughout and never substituted into script text. On failure
// returns false with the interpreter's message in its result.
bool protectedTwinName(Tcl_Interp* interp, const char* path, std::string* name);
