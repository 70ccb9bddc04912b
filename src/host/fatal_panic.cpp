#include "fatal_panic.h"

#include <cstdarg>
#include <cstdio>

#include "platform/platform.h"

void fatalPanic(const char* format, ...) {
    // vsnprintf cuts a longer message to what fits, NUL included.
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    platformFatalBox("Fatal Error in Wish", message);
}
