// The process's one cipher context.
#pragma once

#include "protect/cipher_context.h"

// Keyed once by start-up before any script runs; deciphers the protected
// scripts and serves CryptEncode and CryptDecode. It is defined beside
// LaunchMode, in the start-up's own file, so that it is constructed first.
extern CipherContext processCipher;
