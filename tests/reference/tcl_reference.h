// What Tcl itself makes of bytes and text, computed through Tcl's own
// routines: the reference for the host's conversions to and from Tcl's
// internal form. Tcl's subsystems must be up (Tcl_FindExecutable).
#pragma once

#include <string>

// `bytes` taken by Tcl as a string and written back from its characters:
// the same bytes exactly when they were in Tcl's internal form.
std::string tclRewritten(const std::string& bytes);

// `bytes` as Tcl's "utf-8" encoding decodes them (`source -encoding utf-8`).
std::string tclDecodedUtf8(const std::string& bytes);

// Tcl text as Tcl's "utf-8" encoding writes it (`encoding convertto utf-8`).
std::string tclEncodedUtf8(const std::string& text);
