// The steps of replacing a file, one file per platform (files_posix.cpp,
// files_win32.cpp), for the one algorithm that uses them (replace_file.cpp).
// Each step that fails keeps the system's error for platformSystemReason().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An open file as the platform holds it: a descriptor (POSIX) or a HANDLE
// (Windows), PlatformNoFile when none is open.
using PlatformFileHandle = std::intptr_t;
constexpr PlatformFileHandle PlatformNoFile = -1;

// The system's reason for the error of the step that failed last.
std::string platformSystemReason();

// Why the file system object at `path` is never replaced (POSIX: a folder,
// device, pipe or socket), or empty when it may be.
std::string platformNeverReplacedReason(const char* path);

// A seed for the names of new files: the process and the clock.
std::uint64_t platformNewFileSeed();

enum class PlatformCreateOutcome { Created, NameTaken, Failed };

// Creates `name` for reading and writing, only if nothing has that name (a
// link included, which is never followed), with the permissions a new file
// gets there (POSIX: `mode` less the umask).
PlatformCreateOutcome platformCreateExclusive(const std::string& name, unsigned mode, PlatformFileHandle* file);

// Writes all of `bytes` at the current position.
bool platformWriteAll(PlatformFileHandle file, const std::string& bytes);

// Flushes what was written to the disk.
bool platformFlushToDisk(PlatformFileHandle file);

// Reads from the file's start until its end or until `capacity` bytes are
// in *bytes.
bool platformReadFromStart(PlatformFileHandle file, std::size_t capacity, std::string* bytes);

// Closes the file; false when the close reports an error.
bool platformCloseFile(PlatformFileHandle file);

// Removes the file `name`, if it can.
void platformRemoveFile(const std::string& name);

// Renames `from` over `to`, replacing what is there.
bool platformRenameOver(const std::string& from, const char* to);
