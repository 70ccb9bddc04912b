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
    // Closes it now, reporting an error of the close.
    PlatformResult close() {
        const PlatformResult closed = platformCloseFile(file);
        file = PlatformNoFile;
        return closed;
    }
};

// A failed step, with what it was for and the system's reason.
PlatformResult failedStep(const std::string& what, const PlatformResult& step) {
    return {PlatformOutcome::System, what + ": " + step.reason};
}

PlatformResult replaceFile(const char* path, const std::string& bytes, unsigned mode) {
    const PlatformResult replaceable = platformReplaceable(path);
    if (!replaceable.ok()) return replaceable;
    // Allocated before the new file exists, so that running out of memory
    // cannot leave it behind half made.
    std::string readBack;
    readBack.reserve(bytes.size() + 1);
    std::string candidate;
    NewFile file;
    PlatformResult created = {PlatformOutcome::Exists, ""};
    for (int attempt = 0; attempt < 100 && created.outcome == PlatformOutcome::Exists; ++attempt) {
        candidate = newFileNameBeside(path, platformNewFileSeed());
        created = platformCreateExclusive(candidate, mode, &file.file);
    }
    if (!created.ok()) return failedStep("cannot create a new file in its folder", created);
    file.name = candidate;
    PlatformResult step = platformWriteAll(file.file, bytes);
    if (!step.ok()) return failedStep("cannot write the new file", step);
    step = platformFlushToDisk(file.file);
    if (!step.ok()) return failedStep("cannot flush the new file to disk", step);
    // One byte more than was written, to see a file that came out longer.
    step = platformReadFromStart(file.file, bytes.size() + 1, &readBack);
    if (!step.ok()) return failedStep("cannot read the new file back", step);
    if (readBack != bytes) return {PlatformOutcome::System, "the new file does not read back as written"};
    step = file.close();
    if (!step.ok()) return failedStep("cannot write the new file", step);
    step = platformRenameOver(file.name, path);
    if (!step.ok()) return failedStep("cannot rename the new file over it", step);
    file.placed = true;
    return {};
}

}  // namespace

PlatformResult platformReplaceFile(const char* path, const std::string& bytes, unsigned mode) {
    try {
        return replaceFile(path, bytes, mode);
    } catch (const std::bad_alloc&) {
        return {PlatformOutcome::System, "out of memory"};
    }
}
