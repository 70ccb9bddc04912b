// Files on Windows: what a name is, and the steps of replacing a file.
// Names are UTF-8, opened through the wide interface.
#include "platform/platform.h"
#include "platform_file_primitives.h"
#include "platform/text_win32.h"

#include <algorithm>
#include <string>

#include <windows.h>
#include <shlwapi.h>

namespace {

// The system's text for `error`, in the user's language, without its line end.
std::string reasonFor(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? utf8From(text, static_cast<int>(length)) : "error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

PlatformResult systemFailure(DWORD error) {
    return {PlatformOutcome::System, reasonFor(error)};
}

// The failure of a call that looked a name up: Missing when nothing has it.
PlatformResult nameFailure(DWORD error) {
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return missing ? PlatformResult{PlatformOutcome::Missing, reasonFor(error)} : systemFailure(error);
}

// A handle closed when it goes out of scope.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// Opens `path` for `access`, folders and devices included.
HANDLE openExisting(const char* path, DWORD access) {
    return CreateFileW(utf16From(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

PlatformResult describe(HANDLE handle, PlatformFileInfo* info) {
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        info->kind = PlatformFileKind::Other;
        return {};
    }
    BY_HANDLE_FILE_INFORMATION file;
    if (!GetFileInformationByHandle(handle, &file)) return nameFailure(GetLastError());
    info->identity = std::to_string(file.dwVolumeSerialNumber) + ":" + std::to_string(file.nFileIndexHigh) +
                     ":" + std::to_string(file.nFileIndexLow);
    if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        info->kind = PlatformFileKind::Folder;
    } else {
        info->kind = PlatformFileKind::Regular;
        info->size = (static_cast<std::uint64_t>(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
    }
    return {};
}

}  // namespace

PlatformResult platformFileInfo(const char* path, PlatformFinalLink finalLink, PlatformFileInfo* info) {
    // Without a handle where none is needed, which would stop another
    // process from renaming a file over this one meanwhile.
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (finalLink == PlatformFinalLink::Report) {
        if (!GetFileAttributesExW(utf16From(path).c_str(), GetFileExInfoStandard, &attributes)) {
            return nameFailure(GetLastError());
        }
        if (attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            info->kind = PlatformFileKind::Link;
        } else if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            info->kind = PlatformFileKind::Folder;
        } else {
            info->kind = PlatformFileKind::Regular;
            info->size = (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
        }
        return {};
    }
    Handle file;
    file.handle = openExisting(path, FILE_READ_ATTRIBUTES);
    if (file.handle == INVALID_HANDLE_VALUE) return nameFailure(GetLastError());
    return describe(file.handle, info);
}

// Windows takes the name NUL, with any extension and trailing blanks, in
// any folder, for the device.
bool platformIsNullDevice(const char* path) {
    const std::string whole(path);
    std::size_t tail = whole.size();
    while (tail > 0 && !platformIsPathSeparator(whole[tail - 1])) --tail;
    std::string name = whole.substr(tail);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.size() != 3) return false;
    return (name[0] | 0x20) == 'n' && (name[1] | 0x20) == 'u' && (name[2] | 0x20) == 'l';
}

std::vector<std::string> platformExpandWildcards(const std::string& argument) {
    std::size_t tail = argument.size();
    while (tail > 0 && !platformIsPathSeparator(argument[tail - 1])) --tail;
    const std::string folder = argument.substr(0, tail);
    const std::wstring pattern = utf16From(argument.substr(tail).c_str());
    if (pattern.find_first_of(L"*?") == std::wstring::npos) return {argument};
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(utf16From(argument.c_str()).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // The system matches short (8.3) names too: "*.tcl" would find
        // "a.tclx" by its short name "A~1.TCL". Only the name itself counts.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            PathMatchSpecW(found.cFileName, pattern.c_str())) {
            names.push_back(folder + utf8From(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

HANDLE handleOf(PlatformFileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

}  // namespace

PlatformResult platformReplaceable(const char*) {
    // Renaming over a folder or a device fails, and says why.
    return {};
}

std::uint64_t platformNewFileSeed() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^ static_cast<std::uint64_t>(now.QuadPart);
}

PlatformResult platformCreateExclusive(const std::string& name, unsigned, PlatformFileHandle* file) {
    // CREATE_NEW fails on any existing name, a link included.
    const HANDLE handle = CreateFileW(utf16From(name.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        *file = reinterpret_cast<PlatformFileHandle>(handle);
        return {};
    }
    const DWORD error = GetLastError();
    const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return taken ? PlatformResult{PlatformOutcome::Exists, reasonFor(error)} : systemFailure(error);
}

PlatformResult platformWriteAll(PlatformFileHandle file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handleOf(file), bytes.data() + done, chunk, &written, nullptr)) {
            return systemFailure(GetLastError());
        }
        if (written == 0) return systemFailure(ERROR_WRITE_FAULT);
        done += written;
    }
    return {};
}

PlatformResult platformFlushToDisk(PlatformFileHandle file) {
    if (!FlushFileBuffers(handleOf(file))) return systemFailure(GetLastError());
    return {};
}

PlatformResult platformReadFromStart(PlatformFileHandle file, std::size_t capacity, std::string* bytes) {
    if (SetFilePointer(handleOf(file), 0, nullptr, FILE_BEGIN) != 0) return systemFailure(GetLastError());
    bytes->assign(capacity, '\0');
    std::size_t done = 0;
    while (done < capacity) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(capacity - done, 1u << 20));
        DWORD got = 0;
        if (!ReadFile(handleOf(file), &(*bytes)[done], chunk, &got, nullptr)) return systemFailure(GetLastError());
        if (got == 0) break;
        done += got;
    }
    bytes->resize(done);
    return {};
}

PlatformResult platformCloseFile(PlatformFileHandle file) {
    if (!CloseHandle(handleOf(file))) return systemFailure(GetLastError());
    return {};
}

void platformRemoveFile(const std::string& name) {
    DeleteFileW(utf16From(name.c_str()).c_str());
}

// Windows refuses to replace a file while any process has it open (another
// run asking what the twin is, a reader, a virus scanner), so a refusal is
// tried again for up to about a second.
PlatformResult platformRenameOver(const std::string& from, const char* to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(utf16From(from.c_str()).c_str(), utf16From(to).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return {};
        }
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 100) {
            return systemFailure(error);
        }
        Sleep(10);
    }
}
