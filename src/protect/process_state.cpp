#include "protect/process_state.h"

// In this order: the cipher context first, then the launch mode.
CipherContext ProcessCipher;
std::string LaunchMode;
