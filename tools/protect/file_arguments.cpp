#include "file_arguments.h"

#include <cstring>

#include "platform/platform.h"
#include "protect_tool.h"

std::vector<std::string> withWildcardsExpanded(int argc, char** argv, bool* unmatched) {
    *unmatched = false;
    std::vector<std::string> words(argv, argv + argc);
    if (argc < 3) return words;
    int first = 2;
    if (std::strcmp(argv[1], "encipher") == 0 && std::strcmp(argv[2], "-o") == 0) first = 4;
    std::vector<std::string> expanded(words.begin(), words.begin() + (first < argc ? first : argc));
    for (int i = first; i < argc; ++i) {
        const std::vector<std::string> names = platformExpandWildcards(argv[i]);
        if (names.empty()) {
            complain(std::string(argv[i]) + ": no file matches");
            *unmatched = true;
        }
        expanded.insert(expanded.end(), names.begin(), names.end());
    }
    if (*unmatched && expanded.size() == static_cast<std::size_t>(first)) expanded.clear();
    return expanded;
}
