// The storage form of texts that must not stand in the program as plain text
// (the command names and the key string).
#pragma once

#include <cstddef>
#include <cstdint>

// values[i] is the code of character i plus i; values has one unused element
// after the last character, and the length is stored directly behind it.
struct ScrambledName {
    const std::int32_t* values;
    std::int32_t length;
};

// Views a stored array {codes..., unused, length} as a ScrambledName.
template <std::size_t Size>
constexpr ScrambledName scrambledName(const std::int32_t (&stored)[Size]) {
    return ScrambledName{stored, stored[Size - 1]};
}

// Returns the text of `length` characters as a new Tcl_Alloc'ed NUL-terminated
// string owned by the caller.
char* unscrambleName(const std::int32_t* values, std::int32_t length);
