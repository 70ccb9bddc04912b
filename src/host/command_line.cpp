#include "command_line.h"

#include <cstring>

#include <tcl.h>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// One more than the most words `line` can hold, plus the closing null: 2 plus
// one for every run of blanks, wherever it stands.
int countPointerSlots(const char* line) {
    int count = 2;
    for (const char* p = line; *p != '\0'; ++p) {
        if (isBlank(*p) && !isBlank(p[1])) ++count;
    }
    return count;
}

// Copies one word starting at `p` into `text`. Returns the position after
// the word (its separator is not consumed); *textEnd is where the copy ends.
const char* copyWord(const char* p, char* text, char** textEnd) {
    bool inQuotes = false;
    unsigned backslashes = 0;
    for (;;) {
        bool copy = true;
        while (*p == '\\') {
            ++backslashes;
            ++p;
        }
        if (*p == '"') {
            if (backslashes % 2 == 0) {
                if (inQuotes && p[1] == '"') {
                    ++p;  // "" inside quotes: one literal quote, quoting goes on
                } else {
                    copy = false;
                    inQuotes = !inQuotes;
                }
            }
            backslashes /= 2;
        }
        for (; backslashes > 0; --backslashes) *text++ = '\\';
        if (*p == '\0' || (!inQuotes && isBlank(*p))) break;
        if (copy) *text++ = *p;
        ++p;
    }
    *textEnd = text;
    return p;
}

}  // namespace

void splitCommandLine(const char* line, int* argcOut, char*** argvOut) {
    const int count = countPointerSlots(line);
    const std::size_t pointerBytes = static_cast<std::size_t>(count) * sizeof(char*);
    char* block = reinterpret_cast<char*>(
        Tcl_Alloc(static_cast<unsigned>(pointerBytes + std::strlen(line) + 1)));
    char** argv = reinterpret_cast<char**>(block);
    std::memset(argv, 0, pointerBytes);
    char* text = block + pointerBytes;

    const char* p = line;
    int made = 0;
    while (made < count - 1) {
        argv[made] = text;
        while (isBlank(*p)) ++p;
        if (*p == '\0') break;
        p = copyWord(p, text, &text);
        *text++ = '\0';
        ++made;
    }
    argv[made] = nullptr;
    *argcOut = made;
    *argvOut = argv;
}
