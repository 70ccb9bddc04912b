// Files on POSIX systems: what a name is, and the steps of replacing a file.
#include "platform/platform.h"
#include "platform_file_primitives.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reasonFor(int error) {
    return std::strerror(error);
}

PlatformResult systemFailure(int error) {
    return {PlatformOutcome::System, reasonFor(error)};
}

// The failure of a call that looked a name up: Missing when nothing has it.
PlatformResult nameFailure(int error) {
    return error == ENOENT ? PlatformResult{PlatformOutcome::Missing, reasonFor(error)} : systemFailure(error);
}

PlatformFileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return PlatformFileKind::Regular;
    if (S_ISDIR(mode)) return PlatformFileKind::Folder;
    if (S_ISLNK(mode)) return PlatformFileKind::Link;
    return PlatformFileKind::Other;
}

}  // namespace

PlatformResult platformFileInfo(const char* path, PlatformFinalLink finalLink, PlatformFileInfo* info) {
    const bool followLink = finalLink == PlatformFinalLink::Follow;
    struct stat status;
    if ((followLink ? stat(path, &status) : lstat(path, &status)) != 0) return nameFailure(errno);
    info->kind = kindOf(status.st_mode);
    info->size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    info->identity = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    return {};
}

bool platformIsNullDevice(const char* path) {
    struct stat status;
    struct stat null;
    return stat(path, &status) == 0 && S_ISCHR(status.st_mode) && stat("/dev/null", &null) == 0 &&
           status.st_rdev == null.st_rdev;
}

std::vector<std::string> platformExpandWildcards(const std::string& argument) {
    return {argument};
}

// A device node, a pipe or a socket at the name stays (a folder cannot be
// renamed over anyway).
PlatformResult platformReplaceable(const char* path) {
    PlatformFileInfo standing;
    if (platformFileInfo(path, PlatformFinalLink::Report, &standing).ok() &&
        (standing.kind == PlatformFileKind::Folder || standing.kind == PlatformFileKind::Other)) {
        return {PlatformOutcome::NotRegular, "is a folder, device, pipe or socket, which is never replaced"};
    }
    return {};
}

std::uint64_t platformNewFileSeed() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(getpid()) << 32) ^ (static_cast<std::uint64_t>(now.tv_sec) << 20) ^
           static_cast<std::uint64_t>(now.tv_nsec);
}

PlatformResult platformCreateExclusive(const std::string& name, unsigned mode, PlatformFileHandle* file) {
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd >= 0) {
        *file = fd;
        return {};
    }
    return errno == EEXIST ? PlatformResult{PlatformOutcome::Exists, reasonFor(errno)} : systemFailure(errno);
}

PlatformResult platformWriteAll(PlatformFileHandle file, const std::string& bytes) {
    const int fd = static_cast<int>(file);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0) {
            return systemFailure(EIO);
        } else if (errno != EINTR) {
            return systemFailure(errno);
        }
    }
    return {};
}

PlatformResult platformFlushToDisk(PlatformFileHandle file) {
    if (fsync(static_cast<int>(file)) != 0) return systemFailure(errno);
    return {};
}

PlatformResult platformReadFromStart(PlatformFileHandle file, std::size_t capacity, std::string* bytes) {
    const int fd = static_cast<int>(file);
    if (lseek(fd, 0, SEEK_SET) != 0) return systemFailure(errno);
    bytes->assign(capacity, '\0');
    std::size_t done = 0;
    while (done < capacity) {
        const ssize_t got = read(fd, &(*bytes)[done], capacity - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return systemFailure(errno);
        }
        done += static_cast<std::size_t>(got);
    }
    bytes->resize(done);
    return {};
}

PlatformResult platformCloseFile(PlatformFileHandle file) {
    if (close(static_cast<int>(file)) != 0) return systemFailure(errno);
    return {};
}

void platformRemoveFile(const std::string& name) {
    unlink(name.c_str());
}

PlatformResult platformRenameOver(const std::string& from, const char* to) {
    if (rename(from.c_str(), to) != 0) return systemFailure(errno);
    return {};
}
