// Files on Windows: what a name is, and replacing a file by way of a new
// one beside it. Names are UTF-8, opened through the wide interface.
#include "platform/platform.h"
#include "unique_name.h"
#include "platform/win32_text.h"

#include <algorithm>
#include <new>
#include <string>

#include <windows.h>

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

void describeFailure(DWORD error, PlatformFileInfo* info) {
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    info->kind = missing ? PlatformFileKind::Missing : PlatformFileKind::Unknown;
    info->reason = reasonFor(error);
}

// A handle closed when it goes out of scope.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    // Closes it now; false with the last error set when that fails.
    bool closeNow() {
        const BOOL closed = CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return closed != 0;
    }
};

// Opens `path` for `access`, folders and devices included.
HANDLE openExisting(const char* path, DWORD access) {
    return CreateFileW(utf16From(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

void describe(HANDLE handle, PlatformFileInfo* info) {
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        info->kind = PlatformFileKind::Other;
        return;
    }
    BY_HANDLE_FILE_INFORMATION file;
    if (!GetFileInformationByHandle(handle, &file)) {
        describeFailure(GetLastError(), info);
        return;
    }
    info->identity = std::to_string(file.dwVolumeSerialNumber) + ":" + std::to_string(file.nFileIndexHigh) +
                     ":" + std::to_string(file.nFileIndexLow);
    if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        info->kind = PlatformFileKind::Folder;
    } else {
        info->kind = PlatformFileKind::Regular;
        info->size = (static_cast<std::uint64_t>(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
    }
}

bool writeAll(HANDLE handle, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

// Reads until the end of the file or until `capacity` bytes are in *bytes;
// false with the last error set on a read error.
bool readUpTo(HANDLE handle, std::size_t capacity, std::string* bytes) {
    bytes->assign(capacity, '\0');
    std::size_t done = 0;
    while (done < capacity) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(capacity - done, 1u << 20));
        DWORD got = 0;
        if (!ReadFile(handle, &(*bytes)[done], chunk, &got, nullptr)) return false;
        if (got == 0) break;
        done += got;
    }
    bytes->resize(done);
    return true;
}

// The name of a new file beside `path`.
std::string newFileName(const char* path) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const std::uint64_t seed =
        (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^ static_cast<std::uint64_t>(now.QuadPart);
    return newFileNameBeside(path, seed);
}

// Renames `from` over `to`. Windows refuses to replace a file while any
// process has it open (another run asking what the twin is, a reader, a
// virus scanner), so a refusal is tried again for up to about a second.
bool moveOver(const char* from, const char* to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(utf16From(from).c_str(), utf16From(to).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 100) return false;
        Sleep(10);
    }
}

// The new file beside the one it is to replace; removed when it goes out of
// scope unless it was moved into place.
struct NewFile {
    std::string name;
    Handle file;
    bool placed = false;
    ~NewFile() {
        if (file.handle != INVALID_HANDLE_VALUE) file.closeNow();
        if (!name.empty() && !placed) DeleteFileW(utf16From(name.c_str()).c_str());
    }
};

bool replaceFile(const char* path, const std::string& bytes, std::string* problem) {
    // Allocated before the new file exists, so that running out of memory
    // cannot leave it behind half made.
    std::string readBack;
    readBack.reserve(bytes.size() + 1);
    std::string candidate;
    NewFile file;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 100 && file.file.handle == INVALID_HANDLE_VALUE; ++attempt) {
        candidate = newFileName(path);
        // CREATE_NEW fails on any existing name, a link included.
        const HANDLE handle = CreateFileW(utf16From(candidate.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.name = candidate;
            file.file.handle = handle;
        } else if ((error = GetLastError()) != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (file.file.handle == INVALID_HANDLE_VALUE) {
        *problem = "cannot create a new file in its folder: " + reasonFor(error);
        return false;
    }
    const HANDLE handle = file.file.handle;
    if (!writeAll(handle, bytes)) {
        *problem = "cannot write the new file: " + reasonFor(GetLastError());
        return false;
    }
    if (!FlushFileBuffers(handle)) {
        *problem = "cannot flush the new file to disk: " + reasonFor(GetLastError());
        return false;
    }
    // One byte more than was written, to see a file that came out longer.
    if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != 0 || !readUpTo(handle, bytes.size() + 1, &readBack)) {
        *problem = "cannot read the new file back: " + reasonFor(GetLastError());
        return false;
    }
    if (readBack != bytes) {
        *problem = "the new file does not read back as written";
        return false;
    }
    if (!file.file.closeNow()) {
        *problem = "cannot write the new file: " + reasonFor(GetLastError());
        return false;
    }
    if (!moveOver(file.name.c_str(), path)) {
        *problem = "cannot rename the new file over it: " + reasonFor(GetLastError());
        return false;
    }
    file.placed = true;
    return true;
}

}  // namespace

PlatformFileInfo platformFileInfo(const char* path, bool followLink) {
    PlatformFileInfo info;
    // Without a handle where none is needed, which would stop another
    // process from renaming a file over this one meanwhile.
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!followLink) {
        if (!GetFileAttributesExW(utf16From(path).c_str(), GetFileExInfoStandard, &attributes)) {
            describeFailure(GetLastError(), &info);
        } else if (attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            info.kind = PlatformFileKind::Link;
        } else if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            info.kind = PlatformFileKind::Folder;
        } else {
            info.kind = PlatformFileKind::Regular;
            info.size = (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
        }
        return info;
    }
    Handle file;
    file.handle = openExisting(path, FILE_READ_ATTRIBUTES);
    if (file.handle == INVALID_HANDLE_VALUE) {
        describeFailure(GetLastError(), &info);
    } else {
        describe(file.handle, &info);
    }
    return info;
}

bool platformReplaceFile(const char* path, const std::string& bytes, unsigned, std::string* problem) {
    try {
        return replaceFile(path, bytes, problem);
    } catch (const std::bad_alloc&) {
        *problem = "out of memory";
        return false;
    }
}
