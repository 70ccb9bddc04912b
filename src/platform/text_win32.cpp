#include "platform/text_win32.h"

#include <windows.h>

std::wstring utf16From(const char* utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, NULL, 0);
    if (units <= 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &text[0], units);
    text.resize(static_cast<std::size_t>(units) - 1);
    return text;
}

std::string utf8From(const wchar_t* utf16, int units) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16, units, NULL, 0, NULL, NULL);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, units, &text[0], bytes, NULL, NULL);
    if (units < 0) text.resize(static_cast<std::size_t>(bytes) - 1);
    return text;
}
