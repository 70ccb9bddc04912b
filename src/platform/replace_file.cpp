// Replacing a file by way of a new one beside it, written once over the
// platform's primitives (platform_file_primitives.h).
#include "platform/platform.h"

#include <new>

#include "platform_file_primitives.h"
#include "unique_name.h"

namespace {

// The new file beside the one it is to replace; removed when it goes out of
// scope unless it was renamed into place.
struct NewFile {
    std::string name;
    PlatformFileHandle file = PlatformNoFile;
    bool placed = false;
    ~NewFile() {
        if (file != PlatformNoFile) platformCloseFile(file);
        if (!name.empty() && !placed) platformRemoveFile(name);
    }
    // Closes it now; false when the close reports an error.
    bool close() {
        const bool closed = platformCloseFile(file);
        file = PlatformNoFile;
        return closed;
    }
};

bool fail(std::string* problem, const std::string& what) {
    *problem = what;
    return false;
}

bool replaceFile(const char* path, const std::string& bytes, unsigned mode, std::string* problem) {
    const std::string refusal = platformNeverReplacedReason(path);
    if (!refusal.empty()) return fail(problem, refusal);
    // Allocated before the new file exists, so that running out of memory
    // cannot leave it behind half made.
    std::string readBack;
    readBack.reserve(bytes.size() + 1);
    std::string candidate;
    NewFile file;
    PlatformCreateOutcome outcome = PlatformCreateOutcome::NameTaken;
    for (int attempt = 0; attempt < 100 && outcome == PlatformCreateOutcome::NameTaken; ++attempt) {
        candidate = newFileNameBeside(path, platformNewFileSeed());
        outcome = platformCreateExclusive(candidate, mode, &file.file);
    }
    if (outcome != PlatformCreateOutcome::Created) {
        return fail(problem, "cannot create a new file in its folder: " + platformSystemReason());
    }
    file.name = candidate;
    if (!platformWriteAll(file.file, bytes)) return fail(problem, "cannot write the new file: " + platformSystemReason());
    if (!platformFlushToDisk(file.file)) return fail(problem, "cannot flush the new file to disk: " + platformSystemReason());
    // One byte more than was written, to see a file that came out longer.
    if (!platformReadFromStart(file.file, bytes.size() + 1, &readBack)) {
        return fail(problem, "cannot read the new file back: " + platformSystemReason());
    }
    if (readBack != bytes) return fail(problem, "the new file does not read back as written");
    if (!file.close()) return fail(problem, "cannot write the new file: " + platformSystemReason());
    if (!platformRenameOver(file.name, path)) return fail(problem, "cannot rename the new file over it: " + platformSystemReason());
    file.placed = true;
    return true;
}

}  // namespace

bool platformReplaceFile(const char* path, const std::string& bytes, unsigned mode, std::string* problem) {
    try {
        return replaceFile(path, bytes, mode, problem);
    } catch (const std::bad_alloc&) {
        *problem = "out of memory";
        return false;
    }
}
