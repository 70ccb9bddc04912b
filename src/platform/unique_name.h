// Names for new files that two processes, or two calls, are unlikely to share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Eight hexadecimal digits mixed from `seed` (the caller's process id and
// clock) and a count of the calls. Exclusive creation, not these digits,
// keeps two writers apart; they only make a clash rare.
std::string uniqueNameSuffix(std::uint64_t seed);

// The longest name of one folder entry that the file systems rova writes to
// take (NAME_MAX on Linux; 255 UTF-16 units on NTFS, which 255 bytes never
// exceed).
constexpr std::size_t LongestFileName = 255;

// The name of a new file beside `path`: path.XXXXXXXX.part, its last element
// cut short where the whole name would not fit LongestFileName, so that a
// file whose own name is near the limit can still be replaced.
std::string newFileNameBeside(const std::string& path, std::uint64_t seed);
