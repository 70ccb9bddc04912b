#pragma once

#include "protect/cipher_context.h"

// Completes `cipher`'s key material with the build's key string (kept as a
// ScrambledName) and schedules it. The unscrambled text stays allocated for
// the run, like the command names.
void keyCipherWithKeyString(CipherContext& cipher);
