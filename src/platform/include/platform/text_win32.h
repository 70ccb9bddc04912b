// Text between rova and the wide Windows interface (Windows builds only).
// The platform's names and messages are UTF-8 on Windows; the system takes
// and gives UTF-16.
#pragma once

#include <string>

// UTF-8 in UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring utf16From(const char* utf8);

// UTF-16 of `units` units (-1: up to its NUL) in UTF-8; a unit that is half
// of no pair becomes U+FFFD.
std::string utf8From(const wchar_t* utf16, int units = -1);
