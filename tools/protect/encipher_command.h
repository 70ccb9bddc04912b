#pragma once

#include <tcl.h>

#include "protect/cipher_context.h"

// rova-protect encipher [-o DIR] FILE...: writes each script's protected
// twin. Returns the exit status.
int encipherCommand(Tcl_Interp* interp, const CipherContext& cipher, int argc, char** argv);
