// Shell links on Windows: .lnk files written by the shell's own link object.
#include "shell_link.h"
// Before the shell's headers, whose global Folder its PlatformFileKind::Folder would shadow.
#include "platform/platform.h"

#include <string>

#include <tcl.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "platform/text_win32.h"

namespace {

// One text of a link in UTF-16: at most 199 units, as CreateLink checked
// (shellLinkTextSize). A path is written with backslashes, the separator the shell
// stores and shows, also when the script wrote it with Tcl's slashes.
struct WideText {
    WCHAR text[ShellLinkTextCapacity];

    enum Kind { Path, Text };

    WideText(const char* utf8, Kind kind) {
        if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, ShellLinkTextCapacity) == 0) text[0] = L'\0';
        if (kind != Path) return;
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
    if (handle == INVALID_HANDLE_VALUE) return true;  // the rename decides
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    CloseHandle(handle);
    return disk;
}

// The bytes of the link file as the shell writes it: IPersistStream gives
// what IPersistFile::Save would write to a file, so that the file can be
// replaced as every file rova writes is (platformReplaceFile). False when
// the link object cannot give them.
bool linkFileBytes(IShellLinkW* link, std::string* bytes) {
    IPersistStream* persist = NULL;
    if (FAILED(link->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)))) return false;
    bool made = false;
    IStream* stream = NULL;
    if (SUCCEEDED(CreateStreamOnHGlobal(NULL, TRUE, &stream))) {
        STATSTG status;
        HGLOBAL memory = NULL;
        if (SUCCEEDED(persist->Save(stream, TRUE)) && SUCCEEDED(stream->Stat(&status, STATFLAG_NONAME)) &&
            SUCCEEDED(GetHGlobalFromStream(stream, &memory))) {
            const void* data = GlobalLock(memory);
            if (data != NULL) {
                try {
                    bytes->assign(static_cast<const char*>(data), static_cast<std::size_t>(status.cbSize.QuadPart));
                    made = true;
                } catch (...) {
                    // Out of memory: no bytes, and the stream is still released.
                }
                GlobalUnlock(memory);
            }
        }
        stream->Release();
    }
    persist->Release();
    return made;
}

// Saves the link at `linkPath`: an old link there is only ever replaced by a
// whole new one, and never a folder or a device.
void saveReplacing(IShellLinkW* link, const WideText& linkPath) {
    if (!replaceable(linkPath.text)) return;
    try {
        std::string bytes;
        if (!linkFileBytes(link, &bytes)) return;
        platformReplaceFile(utf8From(linkPath.text).c_str(), bytes, 0666);
    } catch (...) {
        // Out of memory: no link, as when the file cannot be written.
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
    link->SetPath(WideText(fields.objectPath, WideText::Path).text);
    link->SetDescription(WideText(fields.description, WideText::Text).text);
    link->SetWorkingDirectory(WideText(fields.workingDirectory, WideText::Path).text);
    link->SetIconLocation(WideText(fields.iconPath, WideText::Path).text, static_cast<int>(fields.iconIndex));
    link->SetArguments(WideText(fields.arguments, WideText::Text).text);
    saveReplacing(link, WideText(fields.linkPath, WideText::Path));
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
