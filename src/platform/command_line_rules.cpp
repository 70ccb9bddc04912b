#include "platform/command_line_rules.h"

#include <cstring>

#include <tcl.h>

namespace {

// Space and tab, the only separators of the rules (C's isblank).
template <typename Char>
bool isBlank(Char c) {
    return c == ' ' || c == '\t';
}

// One more than the most words `line` can hold, plus the closing null: 2 plus
// one for every run of blanks, wherever it stands.
template <typename Char>
int countPointerSlots(const Char* line) {
    int count = 2;
    for (const Char* p = line; *p != 0; ++p) {
        if (isBlank(*p) && !isBlank(p[1])) ++count;
    }
    return count;
}

template <typename Char>
std::size_t unitsOf(const Char* line) {
    std::size_t length = 0;
    while (line[length] != 0) ++length;
    return length;
}

// Copies one word starting at `p` into `text`. Returns the position after
// the word (its separator is not consumed); *textEnd is where the copy ends.
template <typename Char>
const Char* copyWord(const Char* p, Char* text, Char** textEnd) {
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
        if (*p == 0 || (!inQuotes && isBlank(*p))) break;
        if (copy) *text++ = *p;
        ++p;
    }
    *textEnd = text;
    return p;
}

bool needsQuotes(const std::string& word) {
    return word.empty() || word.find_first_of(" \t\"") != std::string::npos;
}

// Appends `word` in double quotes. Backslashes are literal unless they stand
// before a double quote, so only those runs (and the run before the closing
// quote) are doubled, and each quote of the word gets one more backslash.
void appendQuoted(std::string& line, const std::string& word) {
    line += '"';
    std::size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            line.append(2 * backslashes + 1, '\\');
        } else {
            line.append(backslashes, '\\');
        }
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

}  // namespace

template <typename Char>
void splitCommandLine(const Char* line, int* argcOut, Char*** argvOut) {
    const int count = countPointerSlots(line);
    const std::size_t pointerBytes = static_cast<std::size_t>(count) * sizeof(Char*);
    const std::size_t textBytes = (unitsOf(line) + 1) * sizeof(Char);
    char* block = Tcl_Alloc(static_cast<unsigned>(pointerBytes + textBytes));
    Char** argv = reinterpret_cast<Char**>(block);
    std::memset(argv, 0, pointerBytes);
    Char* text = reinterpret_cast<Char*>(block + pointerBytes);

    const Char* p = line;
    int made = 0;
    while (made < count - 1) {
        argv[made] = text;
        while (isBlank(*p)) ++p;
        if (*p == 0) break;
        p = copyWord(p, text, &text);
        *text++ = 0;
        ++made;
    }
    argv[made] = nullptr;
    *argcOut = made;
    *argvOut = argv;
}

template void splitCommandLine<char>(const char*, int*, char***);
template void splitCommandLine<wchar_t>(const wchar_t*, int*, wchar_t***);

std::string quoteCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        if (needsQuotes(word)) {
            appendQuoted(line, word);
        } else {
            line += word;
        }
    }
    return line;
}
