// The Windows services the host uses, called as the host was designed around them.
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <timeapi.h>

#include "platform/tcl_text.h"
#include "platform/win32_text.h"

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

void platformInitConsoleChannels(Tcl_Interp*) {
    // Tk_MainEx installs the console channels itself on Windows.
}

void platformShowLaunchFailure(Tcl_Interp*, const char*) {
    // Tk's main routine shows the failure in a box of its own; a GUI
    // program has no standard error to write errorInfo to.
}

bool platformIsPathSeparator(char c) {
    return c == '/' || c == '\\' || c == ':';
}

bool platformFileName(const char* tclName, std::string* name) {
    return internalTextToUtf8(tclName, std::strlen(tclName), name);
}

// A console, printer port or pipe is a character device or a pipe to
// GetFileType; only a disk file is read. A folder cannot be opened at all.
std::FILE* platformOpenRegularFile(const char* path, bool binary, bool* notRegular) {
    *notRegular = false;
    const std::wstring name = utf16From(path);
    std::FILE* file = _wfopen(name.c_str(), binary ? L"rb" : L"r");
    if (file == NULL) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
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

// One text of a link in UTF-16: at most 199 units, as CreateLink checked
// (platformShellLinkTextSize). A path is written with backslashes, the separator the shell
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

bool platformWriteShellLink(const ShellLinkFields& fields) {
    CoInitialize(NULL);
    const bool made = writeShellLink(fields);
    CoUninitialize();
    return made;
}

// In Tcl's form every UTF-16 unit is one character, a surrogate included.
ShellLinkTextSize platformShellLinkTextSize(const char* tclText, std::size_t length) {
    return {static_cast<std::size_t>(Tcl_NumUtfChars(tclText, static_cast<int>(length))), "UTF-16 units"};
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
