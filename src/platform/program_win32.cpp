// The program's arguments on Windows, wide from the start as Tk's own wish
// takes them (Tk_MainExW): UTF-16 carries every character of every code
// page, and none of its units is ever part of another character.
#include "platform/platform.h"

#include <cstdio>
#include <cwchar>

#include <tcl.h>
#include <windows.h>

#include "platform/command_line_rules.h"
#include "platform/text_win32.h"

static_assert(sizeof(wchar_t) == sizeof(Tcl_UniChar), "Tcl's characters are UTF-16 units here");

namespace {

// What Tk's main routine is handed; lives until the process ends.
int programArgc = 0;
wchar_t** programArgv = nullptr;
wchar_t modulePath[ModulePathCapacity];

// A UTF-16 word as Tcl text, as Tk's main routine converts it.
std::string tclTextOf(const wchar_t* word) {
    Tcl_DString text;
    Tcl_DStringInit(&text);
    Tcl_UniCharToUtfDString(reinterpret_cast<const Tcl_UniChar*>(word), static_cast<int>(std::wcslen(word)),
                            &text);
    std::string converted(Tcl_DStringValue(&text), static_cast<std::size_t>(Tcl_DStringLength(&text)));
    Tcl_DStringFree(&text);
    return converted;
}

}  // namespace

void platformRecordArguments(int, char**) {
    // Windows keeps the raw command line itself (GetCommandLineW).
}

std::vector<std::string> platformProgramArguments() {
    splitCommandLine(GetCommandLineW(), &programArgc, &programArgv);
    // The splitter's block always has a second (null) slot for this.
    if (programArgc == 0) programArgc = 1;
    const DWORD length = GetModuleFileNameW(NULL, modulePath, ModulePathCapacity);
    modulePath[length < ModulePathCapacity ? length : ModulePathCapacity - 1] = L'\0';
    // In UTF-16 a backslash unit is always the separator, never a trail
    // byte of another character as in cp932 or cp936.
    for (wchar_t* p = modulePath; *p != L'\0'; ++p) {
        if (*p == L'\\') *p = L'/';
    }
    programArgv[0] = modulePath;
    // Tcl asks the system for the program's path itself.
    Tcl_FindExecutable(nullptr);
    std::vector<std::string> words;
    for (int i = 0; i < programArgc; ++i) words.push_back(tclTextOf(programArgv[i]));
    return words;
}

PlatformResult platformCheckProgramFolder() {
    for (const wchar_t* p = modulePath; *p != L'\0'; ++p) {
        if (IS_HIGH_SURROGATE(p[0]) && IS_LOW_SURROGATE(p[1])) {
            std::wstring folder(modulePath, static_cast<std::size_t>(std::wcsrchr(modulePath, L'/') - modulePath));
            for (wchar_t& unit : folder) {
                if (unit == L'/') unit = L'\\';
            }
            char code[16];
            std::snprintf(code, sizeof code, "U+%04lX",
                          0x10000ul + ((static_cast<unsigned long>(p[0]) - 0xD800ul) << 10) +
                              (static_cast<unsigned long>(p[1]) - 0xDC00ul));
            return {PlatformOutcome::Unnamable,
                    "rova cannot start from the folder " + utf8From(folder.c_str(), static_cast<int>(folder.size())) +
                        ": its name holds a character above U+FFFF (" + code + ", " + utf8From(p, 2) +
                        "), and Tcl 8.6 cannot open the files of a folder with such a name. Move rova to a folder "
                        "whose name has none."};
        }
    }
    return {};
}

void platformArgumentVector(int* argc, wchar_t*** argv) {
    *argc = programArgc;
    *argv = programArgv;
}
