#include "unique_name.h"

#include "platform/platform.h"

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

std::string newFileNameBeside(const std::string& path, std::uint64_t seed) {
    const std::string suffix = "." + uniqueNameSuffix(seed) + ".part";
    std::size_t tail = path.size();
    while (tail > 0 && !platformIsPathSeparator(path[tail - 1])) --tail;
    std::size_t end = path.size();
    if (end - tail + suffix.size() > LongestFileName) {
        end = tail + (LongestFileName - suffix.size());
        // Cut before a UTF-8 continuation byte, never through a character.
        while (end > tail && (static_cast<unsigned char>(path[end]) & 0xc0) == 0x80) --end;
    }
    return path.substr(0, end) + suffix;
}
