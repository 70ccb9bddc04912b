// Reading a regular file whole, through the platform's own check of what a
// file is (platformFileInfo) and its opener of regular files.
#include "platform/platform.h"

#include <cerrno>
#include <cstring>

PlatformResult platformReadRegularFile(const char* path, std::size_t limit, std::string* bytes,
                                       PlatformFileInfo* info) {
    // Asked first, so that a folder, device or pipe is never opened, and a
    // file too large is never read.
    const PlatformResult examined = platformFileInfo(path, PlatformFinalLink::Follow, info);
    if (!examined.ok()) return examined;
    if (info->kind != PlatformFileKind::Regular) return {PlatformOutcome::NotRegular, "is not a regular file"};
    if (info->size > limit) return {PlatformOutcome::TooLarge, "is larger than the limit"};
    std::FILE* file = nullptr;
    const PlatformResult opened = platformOpenRegularFile(path, PlatformReadMode::Binary, &file);
    if (!opened.ok()) {
        // The name changed meanwhile: into something else, or away.
        if (opened.outcome == PlatformOutcome::NotRegular) info->kind = PlatformFileKind::Other;
        return opened;
    }
    // One byte more than the limit, to see a file that grew meanwhile.
    bytes->assign(limit + 1, '\0');
    const std::size_t got = std::fread(&(*bytes)[0], 1, limit + 1, file);
    const int error = errno;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return {PlatformOutcome::System, std::strerror(error)};
    bytes->resize(got);
    if (got > limit) {
        info->size = got;
        return {PlatformOutcome::TooLarge, "is larger than the limit"};
    }
    return {};
}
