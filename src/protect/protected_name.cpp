/*
 * Finds the extension in one pass over the path, then puts ".tin" in its place or at the end.
 */
#include "protect/protected_name.h"

#include <cstring>

#include "platform/platform.h"

std::string protectedTwinName(const char* path) {
    const char* lastDot = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '.') {
            lastDot = p;
        } else if (platformIsPathSeparator(*p)) {
            // A dot in a folder name is no extension: "a.b/c" gives "a.b/c.tin", while "a/b.tcl"
            // gives "a/b.tin".
            lastDot = nullptr;
        }
    }
    const std::size_t rootLength = lastDot != nullptr ? static_cast<std::size_t>(lastDot - path)
                                                      : std::strlen(path);
    return std::string(path, rootLength) + ".tin";
}
