// The two process-wide objects that static initialisation constructs before
// the process entry runs, in this order: the cipher context, then the launch
// mode. Both are defined in one unit (process_state.cpp), the only way C++
// fixes the order in which static objects are constructed; it lies here, in
// protect, the lowest subsystem that has both types, so that protect links
// without the host.
#pragma once

#include <string>

#include "protect/cipher_context.h"

// The process's one cipher context: keyed once by start-up before any script
// runs; deciphers the protected scripts and serves CryptEncode and CryptDecode.
extern CipherContext ProcessCipher;

// The first command-line argument as Tcl text, empty when there is none; set
// by the process entry, read by appInit.
extern std::string LaunchMode;
