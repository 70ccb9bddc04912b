// Replacing a file by way of a new one beside it, written once over the
// platform's primitives (file_primitives.h).
#include "platform/platform.h"

#include <new>

#include "file_primitives.h"
#include "unique_name.h"

namespace {

// The new file beside the one it is to replace; removed when it goes out of
// scope unless it was renamed into place.
struct NewFile {
    std::string name;
    FileHandle file = NoFile;
    bool placed = false;
    ~NewFile() {
        if (file != NoFile) closeFile(file);
        if (!name.empty() && !placed) removeFile(name);
    }
    // Closes it now; false when the close reports an error.
    bool close() {
        const bool closed = closeFile(file);
        file = NoFile;
        return closed;
    }
};

bool fail(std::string* problem, const std::string& what) {
    *problem = what;
    return false;
}

bool replaceFile(const char* path, const std::string& bytes, unsigned mode, std::string* problem) {
    const std::string refusal = neverReplacedReason(path);
    if (!refusal.empty()) return fail(problem, refusal);
    // Allocated before the new file exists, so that running out of memory
    // cannot leave it behind half made.
    std::string readBack;
    readBack.reserve(bytes.size() + 1);
    std::string candidate;
    NewFile file;
    CreateOutcome outcome = CreateOutcome::NameTaken;
    for (int attempt = 0; attempt < 100 && outcome == CreateOutcome::NameTaken; ++attempt) {
        candidate = newFileNameBeside(path, newFileSeed());
        outcome = createExclusive(candidate, mode, &file.file);
    }
    if (outcome != CreateOutcome::Created) {
        return fail(problem, "cannot create a new file in its folder: " + systemReason());
    }
    file.name = candidate;
    if (!writeAll(file.file, bytes)) return fail(problem, "cannot write the new file: " + systemReason());
    if (!flushToDisk(file.file)) return fail(problem, "cannot flush the new file to disk: " + systemReason());
    // One byte more than was written, to see a file that came out longer.
    if (!readFromStart(file.file, bytes.size() + 1, &readBack)) {
        return fail(problem, "cannot read the new file back: " + systemReason());
    }
    if (readBack != bytes) return fail(problem, "the new file does not read back as written");
    if (!file.close()) return fail(problem, "cannot write the new file: " + systemReason());
    if (!renameOver(file.name, path)) return fail(problem, "cannot rename the new file over it: " + systemReason());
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
