/*
 * Restores a stored text by subtracting each position from its value: 100 at index 3 gives 97.
 */
#include "protect/scrambled_name.h"

#include <tcl.h>

char* unscrambleName(const std::int32_t* values, std::int32_t length) {
    char* text = Tcl_Alloc(static_cast<unsigned>(length) + 1);
    for (std::int32_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>((values[i] - i) & 0xFF);
    }
    text[length] = '\0';
    return text;
}
