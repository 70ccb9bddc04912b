#include "windows_quoting.h"

namespace {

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
