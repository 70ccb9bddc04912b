// The steps of replacing a file, one file per platform (files_posix.cpp,
// files_win32.cpp), for the one algorithm that uses them (replace_file.cpp).
// Each step that fails says so as every routine of the platform does: System,
// with the system's reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

// An open file as the platform holds it: a descriptor (POSIX) or a HANDLE
// (Windows), PlatformNoFile when none is open.
using PlatformFileHandle = std::intptr_t;
constexpr PlatformFileHandle PlatformNoFile = -1;

// Whether the file system object at `path` may be replaced: NotRegular,
// with the reason, for one that never is (POSIX: a folder, device, pipe or
// socket).
PlatformResult platformReplaceable(const char* path);

// A seed for the names of new files: the process and the clock.
std::uint64_t platformNewFileSeed();

// Creates `name` for reading and writing, only if nothing has that name (a
// link included, which is never followed: Exists), with the permissions a
// new file gets there (POSIX: `mode` less the umask).
PlatformResult platformCreateExclusive(const std::string& name, unsigned mode, PlatformFileHandle* file);

// Writes all of `bytes` at the current position.
PlatformResult platformWriteAll(PlatformFileHandle file, const std::string& bytes);

// Flushes what was written to the disk.
PlatformResult platformFlushToDisk(PlatformFileHandle file);

// Reads from the file's start until its end or until `capacity` bytes are
// in *bytes.
PlatformResult platformReadFromStart(PlatformFileHandle file, std::size_t capacity, std::string* bytes);

// Closes the file; System when the close reports an error.
PlatformResult platformCloseFile(PlatformFileHandle file);

// Removes the file `name`, if it can.
void platformRemoveFile(const std::string& name);

// Renames `from` over `to`, replacing what is there.
PlatformResult platformRenameOver(const std::string& from, const char* to);
