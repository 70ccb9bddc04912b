// Files on POSIX systems: what a name is, and replacing a file by way of a
// new one beside it.
#include "platform/platform.h"
#include "unique_name.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reasonFor(int error) {
    return std::strerror(error);
}

PlatformFileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return PlatformFileKind::Regular;
    if (S_ISDIR(mode)) return PlatformFileKind::Folder;
    if (S_ISLNK(mode)) return PlatformFileKind::Link;
    return PlatformFileKind::Other;
}

void describe(const struct stat& status, PlatformFileInfo* info) {
    info->kind = kindOf(status.st_mode);
    info->size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    info->identity = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

void describeFailure(int error, PlatformFileInfo* info) {
    info->kind = error == ENOENT ? PlatformFileKind::Missing : PlatformFileKind::Unknown;
    info->reason = reasonFor(error);
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    // Closes it now; false with errno set when the close reports an error.
    bool closeNow() {
        const int result = close(fd);
        fd = -1;
        return result == 0;
    }
};

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            errno = EIO;
            return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Reads from `fd` until the end of the file or until `capacity` bytes are in
// *bytes; false with errno set on a read error.
bool readUpTo(int fd, std::size_t capacity, std::string* bytes) {
    bytes->assign(capacity, '\0');
    std::size_t done = 0;
    while (done < capacity) {
        const ssize_t got = read(fd, &(*bytes)[done], capacity - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes->resize(done);
    return true;
}

// The name of a new file beside `path`.
std::string newFileName(const char* path) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const std::uint64_t seed = (static_cast<std::uint64_t>(getpid()) << 32) ^
                               (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
                               static_cast<std::uint64_t>(now.tv_nsec);
    return newFileNameBeside(path, seed);
}

// The new file beside the one it is to replace; removed when it goes out of
// scope unless it was renamed into place.
struct NewFile {
    std::string name;
    Descriptor descriptor;
    bool placed = false;
    ~NewFile() {
        if (descriptor.fd >= 0) descriptor.closeNow();
        if (!name.empty() && !placed) unlink(name.c_str());
    }
};

bool replaceFile(const char* path, const std::string& bytes, unsigned mode, std::string* problem) {
    // Only a file or a link is ever replaced: a device node, a pipe or a
    // socket at the name stays (a folder cannot be renamed over anyway).
    const PlatformFileKind standing = platformFileInfo(path, false).kind;
    if (standing == PlatformFileKind::Folder || standing == PlatformFileKind::Other) {
        *problem = "is a folder, device, pipe or socket, which is never replaced";
        return false;
    }
    // Allocated before the new file exists, so that running out of memory
    // cannot leave it behind half made.
    std::string readBack;
    readBack.reserve(bytes.size() + 1);
    std::string candidate;
    NewFile file;
    for (int attempt = 0; attempt < 100 && file.descriptor.fd < 0; ++attempt) {
        candidate = newFileName(path);
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode));
        if (fd >= 0) {
            file.name = candidate;
            file.descriptor.fd = fd;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (file.descriptor.fd < 0) {
        *problem = "cannot create a new file in its folder: " + reasonFor(errno);
        return false;
    }
    const int fd = file.descriptor.fd;
    if (!writeAll(fd, bytes)) {
        *problem = "cannot write the new file: " + reasonFor(errno);
        return false;
    }
    if (fsync(fd) != 0) {
        *problem = "cannot flush the new file to disk: " + reasonFor(errno);
        return false;
    }
    // One byte more than was written, to see a file that came out longer.
    if (lseek(fd, 0, SEEK_SET) != 0 || !readUpTo(fd, bytes.size() + 1, &readBack)) {
        *problem = "cannot read the new file back: " + reasonFor(errno);
        return false;
    }
    if (readBack != bytes) {
        *problem = "the new file does not read back as written";
        return false;
    }
    if (!file.descriptor.closeNow()) {
        *problem = "cannot write the new file: " + reasonFor(errno);
        return false;
    }
    if (rename(file.name.c_str(), path) != 0) {
        *problem = "cannot rename the new file over it: " + reasonFor(errno);
        return false;
    }
    file.placed = true;
    return true;
}

}  // namespace

PlatformFileInfo platformFileInfo(const char* path, bool followLink) {
    PlatformFileInfo info;
    struct stat status;
    if ((followLink ? stat(path, &status) : lstat(path, &status)) != 0) {
        describeFailure(errno, &info);
    } else {
        describe(status, &info);
    }
    return info;
}

bool platformReplaceFile(const char* path, const std::string& bytes, unsigned mode, std::string* problem) {
    try {
        return replaceFile(path, bytes, mode, problem);
    } catch (const std::bad_alloc&) {
        *problem = "out of memory";
        return false;
    }
}
