// Names for new files that two processes, or two calls, are unlikely to share.
#pragma once

#include <cstdint>
#include <string>

// Eight hexadecimal digits mixed from `seed` (the caller's process id and
// clock) and a count of the calls. Exclusive creation, not these digits,
// keeps two writers apart; they only make a clash rare.
std::string uniqueNameSuffix(std::uint64_t seed);
