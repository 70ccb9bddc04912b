#include "launch_mode.h"

#include "protect/process_state.h"

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool launchModeIs(const char* word) {
    const char* mode = LaunchMode.c_str();
    for (; *mode != '\0' && *word != '\0'; ++mode, ++word) {
        if (asciiLower(*mode) != *word) return false;
    }
    return *mode == '\0' && *word == '\0';
}
