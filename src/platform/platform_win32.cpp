// The Windows services the host uses, called as the host was designed around them.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <timeapi.h>

#include "text/tcl_text.h"
#include "platform/text_win32.h"

// SetMessageQueue is gone from current Windows headers; it is looked up so
// that the request is still made where the system has it.
void platformRequestMessageQueue(int size) {
    typedef BOOL(WINAPI * SetMessageQueueProc)(int);
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == NULL) return;
    // Through a parameterless function type, which GCC accepts as the
    // generic one, to the procedure's real type.
    SetMessageQueueProc setMessageQueue = reinterpret_cast<SetMessageQueueProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetMessageQueue")));
    if (setMessageQueue != NULL) setMessageQueue(size);
}

// The message is Tcl's text, a path in it named in any script: the wide box
// shows every character as it is, where the 8-bit one would show the UTF-8
// bytes in the system's code page.
void platformFatalBox(const char* caption, const char* text) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBoxW(NULL, utf16From(text).c_str(), utf16From(caption).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    ExitProcess(1);
}

// Tk's own rule: a GUI program whose standard input is missing, unknown or a
// character device counts as interactive, and then uses its console window.
bool platformStdinIsInteractive() {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == NULL) return true;
    DWORD type = GetFileType(input);
    return type == FILE_TYPE_UNKNOWN || type == FILE_TYPE_CHAR;
}

bool platformIsPathSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

PlatformResult platformFileName(const char* tclName, std::string* name) {
    if (!internalTextToUtf8(tclName, std::strlen(tclName), name)) {
        return {PlatformOutcome::Unnamable, "holds a NUL or half of a surrogate pair, which no file name can"};
    }
    return {};
}

// A console, printer port or pipe is a character device or a pipe to
// GetFileType; only a disk file is read. A folder cannot be opened at all.
PlatformResult platformOpenRegularFile(const char* path, PlatformReadMode mode, std::FILE** file) {
    const std::wstring name = utf16From(path);
    *file = _wfopen(name.c_str(), mode == PlatformReadMode::Binary ? L"rb" : L"r");
    if (*file == NULL) {
        const int error = errno;
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return {PlatformOutcome::NotRegular, "is a folder"};
        }
        return {error == ENOENT ? PlatformOutcome::Missing : PlatformOutcome::System, std::strerror(error)};
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(*file)));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(*file);
        *file = NULL;
        return {PlatformOutcome::NotRegular, "is not a regular file"};
    }
    return {};
}

void platformSleepMilliseconds(unsigned milliseconds) {
    Sleep(milliseconds);
}

// The resolution is process-wide and counted: each begin needs its end.
void platformBeginFineSleeps() {
    timeBeginPeriod(1);
}

void platformEndFineSleeps() {
    timeEndPeriod(1);
}

void platformBinaryStandardOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
}

bool platformStandardOutputOpen() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}

void platformWriteText(std::FILE* stream, const std::string& text) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const std::wstring units = utf16From(text.c_str());
        DWORD written;
        WriteConsoleW(handle, units.data(), static_cast<DWORD>(units.size()), &written, NULL);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);
}
