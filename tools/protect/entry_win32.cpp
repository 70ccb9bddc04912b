// rova-protect's entry on Windows, the wide one: every name arrives whole,
// whatever the code page, and goes on as UTF-8, which the platform's file
// routines open through the wide interface.
#include <string>
#include <vector>

#include "platform/text_win32.h"
#include "protect_tool.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.push_back(utf8From(argv[i]));
    std::vector<char*> vector;
    for (std::string& word : words) vector.push_back(&word[0]);
    vector.push_back(nullptr);
    return protectMain(argc, vector.data());
}
