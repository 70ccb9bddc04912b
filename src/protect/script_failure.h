// What CryptSource adds to the error information of a script that failed,
// so that its author finds the place: the file and line, as `source` gives
// them, and a word when the file was made under other key material.
#pragma once

#include <cstddef>

#include <tcl.h>

// Appends "(file "NAME" line N)" to errorInfo for the script read from
// `fileName` (internal text), N being the line of the script where the
// error arose. The result and the error code stay as they are.
void recordScriptFailurePlace(Tcl_Interp* interp, const char* fileName);

// Whether the first cipher block of a deciphered script (up to its first
// NUL) is text: UTF-8 (a character cut by the block's end counts) without
// control bytes other than white space. A script deciphered under key
// material other than its own is noise, which almost never is.
bool beginsAsText(const unsigned char* script, std::size_t length);

// Says that the protected file `fileName` was not made under this
// program's key material: a line appended to errorInfo, and a diagnostic
// line on standard output (`systemName`, the name as the platform's file
// routines take it), written to a console so that it reads as written.
void noteOtherKeyMaterial(Tcl_Interp* interp, const char* fileName, const char* systemName);
