// Text in Tcl's internal form, and bytes from outside made into it.
//
// Tcl 8.6 holds strings in its own modified UTF-8: every UTF-16 unit in its
// shortest form (a surrogate as three bytes, so a character above U+FFFF
// takes six), and NUL as C0 80, so no zero byte ever occurs. Tcl's string
// routines rely on that form; other bytes (a 4-byte sequence, a stray
// continuation byte) make some of them write past their buffers. So every
// byte sequence the host did not get from Tcl goes through here on its way in.
#pragma once

#include <cstddef>
#include <string>

#include <tcl.h>

// The offset of the first byte of `text` that is not part of a well-formed
// UTF-8 sequence (Tcl's two-byte form of NUL, C0 80, counts as well-formed;
// a sequence cut by the end does not), or std::string::npos when there is none.
std::size_t firstInvalidUtf8(const char* text, std::size_t size);

// Whether `length` bytes are text in Tcl's internal form.
bool isInternalText(const char* bytes, std::size_t length);

// Sets `text` (initialised by the caller) to `bytes` as internal text:
// unchanged when they are internal text already; otherwise decoded as Tcl's
// "utf-8" encoding decodes a file for `source -encoding utf-8`: a 4-byte
// sequence becomes its surrogate pair, a NUL byte becomes C0 80, and a byte
// that starts no UTF-8 sequence stands for the character of its value.
void toInternalText(const char* bytes, std::size_t length, Tcl_DString* text);

// Internal text as real UTF-8 (a surrogate pair as one 4-byte sequence).
// Returns false, leaving `utf8` alone, when the text holds a character that
// UTF-8 text cannot: a NUL or a surrogate without its partner.
bool internalTextToUtf8(const char* text, std::size_t length, std::string* utf8);
