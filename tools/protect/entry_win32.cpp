// rova-protect's entry on Windows, the wide one: every name arrives whole,
// whatever the code page, and goes on as UTF-8, which the platform's file
// routines open through the wide interface.
#include <string>
#include <vector>

#include <windows.h>

#include "protect_tool.h"

namespace {

std::string utf8Of(const wchar_t* word) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, word, -1, NULL, 0, NULL, NULL);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, word, -1, &text[0], bytes, NULL, NULL);
    text.resize(static_cast<std::size_t>(bytes) - 1);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.push_back(utf8Of(argv[i]));
    std::vector<char*> vector;
    for (std::string& word : words) vector.push_back(&word[0]);
    vector.push_back(nullptr);
    return protectMain(argc, vector.data());
}
