// The Windows services the host uses, called as the host was designed around them.
#include "platform/platform.h"

#include <cstdio>
#include <string>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <timeapi.h>

void platformRecordArguments(int, char**) {
    // Windows keeps the raw command line itself (GetCommandLineA).
}

const char* platformCommandLine() {
    return GetCommandLineA();
}

void platformModulePath(char* buffer, unsigned capacity) {
    if (capacity == 0) return;
    DWORD length = GetModuleFileNameA(NULL, buffer, capacity);
    buffer[length < capacity ? length : capacity - 1] = '\0';
}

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

// UTF-8 (Tcl's text) in UTF-16; bytes that are not UTF-8 become U+FFFD.
static std::wstring utf16From(const char* utf8) {
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, NULL, 0);
    if (units <= 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &text[0], units);
    text.resize(static_cast<std::size_t>(units) - 1);
    return text;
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

void platformInitConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void platformShowLaunchFailure(Tcl_Interp*) {
    // Tk's main routine shows the failure in a box of its own.
}

bool platformIsPathSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

// A console, printer port or pipe is a character device or a pipe to
// GetFileType; only a disk file is read. A folder cannot be opened at all.
std::FILE* platformOpenRegularFile(const char* path, bool binary, bool* notRegular) {
    *notRegular = false;
    std::FILE* file = std::fopen(path, binary ? "rb" : "r");
    if (file == NULL) {
        const DWORD attributes = GetFileAttributesA(path);
        *notRegular = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        return NULL;
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        *notRegular = true;
        std::fclose(file);
        return NULL;
    }
    return file;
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

int platformLinuxFlag() {
    return 0;
}

namespace {

// One text of a link in UTF-16. UTF-8 of at most 199 bytes is at most 199
// units. A path is written with backslashes, the separator the shell
// stores and shows, also when the script wrote it with Tcl's slashes.
struct WideText {
    WCHAR text[ShellLinkTextCapacity];

    WideText(const char* utf8, bool isPath) {
        if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, ShellLinkTextCapacity) == 0) text[0] = L'\0';
        if (!isPath) return;
        for (WCHAR* p = text; *p != L'\0'; ++p) {
            if (*p == L'/') *p = L'\\';
        }
    }
};

// Whether a link may take the place of what stands at `linkPath`: nothing,
// a file or a link; never a folder or a device (NUL, COM1).
bool replaceable(const WCHAR* linkPath) {
    const DWORD attributes = GetFileAttributesW(linkPath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    const HANDLE handle = CreateFileW(linkPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return true;  // the move decides
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk;
}

// Saves the link beside `linkPath` under a temporary name, then moves it
// onto `linkPath`: an old link there is only ever replaced by a whole new one.
void saveReplacing(IPersistFile* file, const WCHAR* linkPath) {
    if (!replaceable(linkPath)) return;
    const std::wstring temporary = std::wstring(linkPath) + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    if (FAILED(file->Save(temporary.c_str(), TRUE)) ||
        !MoveFileExW(temporary.c_str(), linkPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
    }
}

// Creates the ShellLink object, sets every field (empty texts where none was
// given; the setters' results are not checked) and saves it at the link path.
// Returns false, with nothing written, when the object cannot be created.
bool writeShellLink(const ShellLinkFields& fields) {
    IShellLinkW* link = NULL;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return false;
    }
    link->SetPath(WideText(fields.objectPath, true).text);
    link->SetDescription(WideText(fields.description, false).text);
    link->SetWorkingDirectory(WideText(fields.workingDirectory, true).text);
    link->SetIconLocation(WideText(fields.iconPath, true).text, static_cast<int>(fields.iconIndex));
    link->SetArguments(WideText(fields.arguments, false).text);
    IPersistFile* file = NULL;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        saveReplacing(file, WideText(fields.linkPath, true).text);
        file->Release();
    }
    link->Release();
    return true;
}

}  // namespace

void platformUseCommandLineSplitter(CommandLineSplitter) {
    // The shell link takes the argument text whole.
}

bool platformWriteShellLink(const ShellLinkFields& fields) {
    CoInitialize(NULL);
    const bool made = writeShellLink(fields);
    CoUninitialize();
    return made;
}

bool platformShellLinkCanHold(ShellLinkText ShellLinkFields::*, const char*) {
    // The wide shell-link interface takes every character but NUL.
    return true;
}

void platformBinaryStandardOutput() {
    _setmode(_fileno(stdout), _O_BINARY);
}

bool platformStandardOutputOpen() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != nullptr && output != INVALID_HANDLE_VALUE;
}
