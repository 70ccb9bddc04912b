#pragma once

#include <string>

// The name of the protected twin of `path`: its root name followed by
// ".tin". The root name follows Tcl's "file rootname" on this platform: all
// of `path` up to, and not including, its last "." when that stands after
// the last path separator; all of `path` when it does not. Computed here,
// not by calling the interpreter's `file`, so that no script can change
// which file a name stands for.
std::string protectedTwinName(const char* path);
