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
// NUL) is UTF-8 (a character cut by the block's end counts). Every script
// rova-protect makes is UTF-8 throughout, control bytes and all; a script
// deciphered under key material other than its own is noise, whose first
// 8 bytes are UTF-8 about once in forty.
bool beginsAsUtf8(const unsigned char* script, std::size_t length);

// Says in errorInfo that the protected file `fileName` was not made under
// this program's key material.
void noteOtherKeyMaterial(Tcl_Interp* interp, const char* fileName);
