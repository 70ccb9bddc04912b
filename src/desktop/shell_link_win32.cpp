// Shell links on Windows: .lnk files written by the shell's own link object.
#include "shell_link.h"

#include <string>

#include <tcl.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

// One text of a link in UTF-16: at most 199 units, as CreateLink checked
// (shellLinkTextSize). A path is written with backslashes, the separator the shell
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

bool saveShellLink(const ShellLinkFields& fields) {
    CoInitialize(NULL);
    const bool made = writeShellLink(fields);
    CoUninitialize();
    return made;
}

// In Tcl's form every UTF-16 unit is one character, a surrogate included.
ShellLinkTextSize shellLinkTextSize(const char* tclText, std::size_t length) {
    return {static_cast<std::size_t>(Tcl_NumUtfChars(tclText, static_cast<int>(length))), "UTF-16 units"};
}

bool shellLinkCanHold(ShellLinkText ShellLinkFields::*, const char*) {
    // The wide shell-link interface takes every character but NUL.
    return true;
}
