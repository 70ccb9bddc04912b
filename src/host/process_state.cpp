#include "process_state.h"

#include "protect/process_cipher.h"

// Both objects live in this one file so that they are constructed in this
// order, the cipher context first, before the process entry runs.
CipherContext processCipher;
std::string LaunchMode;

bool ShowConsole = true;
std::vector<std::string> ProgramArguments;
