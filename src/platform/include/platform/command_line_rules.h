// The Windows command-line rules, splitting and quoting, in one place. They
// are rules, not Windows code: every system's build uses them (Windows for
// its own command line; POSIX for the argument words it records and for a
// Desktop Entry's arguments, which are split by the same rules).
//
// A Windows program is handed its command line as one text and splits it
// into words itself. Only space and tab separate words; backslashes count
// only before a double quote (2n give n and the quote opens or closes
// quoting, 2n + 1 give n and a literal quote); inside quotes two quotes in
// a row give one and quoting goes on; a quote never closed runs to the end.
//
// The rules work on the units of the text: UTF-16 units on Windows, bytes
// of UTF-8 elsewhere. In both no unit of a longer character is ever a
// backslash, quote, space or tab, so a character is never split; bytes of
// a code page with lead bytes (cp932, cp936: trail byte 0x5C) would be.
#pragma once

#include <string>
#include <vector>

// Splits `line` into words. The vector and its texts live in one Tcl_Alloc
// block: (*argvOut)[0 .. *argcOut - 1] are the words, (*argvOut)[*argcOut]
// is null. The block has room for at least two pointers, so slot 1 is a
// valid (null) slot when no word is made. Made for char and wchar_t.
template <typename Char>
void splitCommandLine(const Char* line, int* argcOut, Char*** argvOut);

extern template void splitCommandLine<char>(const char*, int*, char***);
extern template void splitCommandLine<wchar_t>(const wchar_t*, int*, wchar_t***);

// Joins `words` into one command line that splitCommandLine splits back into
// exactly those words.
std::string quoteCommandLine(const std::vector<std::string>& words);
