#include "unique_name.h"

std::string uniqueNameSuffix(std::uint64_t seed) {
    static std::uint64_t calls = 0;
    // The finalizer of SplitMix64: every bit of the seed and count reaches every digit.
    std::uint64_t x = seed ^ (++calls * 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static const char digits[] = "0123456789abcdef";
    std::string suffix(8, '0');
    for (int i = 0; i < 8; ++i) suffix[i] = digits[(x >> (4 * i)) & 0xF];
    return suffix;
}
