// Reading a regular file whole, through the platform's own check of what a
// file is (platformFileInfo) and its opener of regular files.
#include "platform/platform.h"

#include <cerrno>
#include <cstring>

PlatformReadOutcome platformReadRegularFile(const char* path, std::size_t limit, std::string* bytes,
                                            PlatformFileInfo* info) {
    // Asked first, so that a folder, device or pipe is never opened, and a
    // file too large is never read.
    *info = platformFileInfo(path, PlatformFinalLink::Follow);
    if (info->kind == PlatformFileKind::Missing || info->kind == PlatformFileKind::Unknown) {
        return PlatformReadOutcome::Failed;
    }
    if (info->kind != PlatformFileKind::Regular) return PlatformReadOutcome::NotRegular;
    if (info->size > limit) return PlatformReadOutcome::TooLarge;
    bool notRegular = false;
    std::FILE* file = platformOpenRegularFile(path, PlatformReadMode::Binary, &notRegular);
    if (file == nullptr) {
        // The name changed meanwhile: into something else, or away.
        const int error = errno;
        if (notRegular) {
            info->kind = PlatformFileKind::Other;
            return PlatformReadOutcome::NotRegular;
        }
        info->kind = PlatformFileKind::Unknown;
        info->reason = std::strerror(error);
        return PlatformReadOutcome::Failed;
    }
    // One byte more than the limit, to see a file that grew meanwhile.
    bytes->assign(limit + 1, '\0');
    const std::size_t got = std::fread(&(*bytes)[0], 1, limit + 1, file);
    const int error = errno;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        info->kind = PlatformFileKind::Unknown;
        info->reason = std::strerror(error);
        return PlatformReadOutcome::Failed;
    }
    bytes->resize(got);
    if (got > limit) {
        info->size = got;
        return PlatformReadOutcome::TooLarge;
    }
    return PlatformReadOutcome::Read;
}
