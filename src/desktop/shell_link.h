// Shell links (shortcuts): what one holds, and the writer of each system:
// a .lnk file through the shell's link object on Windows
// (shell_link_win32.cpp), a Desktop Entry elsewhere (shell_link_posix.cpp).
#pragma once

#include <cstddef>

// A text of a shell link holds at most ShellLinkTextLimit units of what the
// platform's link stores (shellLinkTextSize). Each is kept as UTF-8,
// in room for the most that many UTF-16 units can take (3 bytes each; a
// pair of them, 4) and the NUL.
constexpr int ShellLinkTextLimit = 199;
constexpr int ShellLinkTextCapacity = 3 * ShellLinkTextLimit + 1;
using ShellLinkText = char[ShellLinkTextCapacity];

// The size of a link's text, in the unit its limit counts.
struct ShellLinkTextSize {
    std::size_t length;
    const char* unit;  // the unit's name for messages: "UTF-16 units", "bytes"
};

// How long `tclText` (Tcl's internal form, `length` bytes) is as a link's
// text. Windows: in UTF-16 units, as the wide shell-link interface takes it
// into its MAX_PATH-style buffers, so whatever the ANSI interface held (199
// bytes of any code page) fits. POSIX: in bytes of Tcl's form, the Desktop
// Entry's own limit.
ShellLinkTextSize shellLinkTextSize(const char* tclText, std::size_t length);

// What a shell link holds. Every text is UTF-8 (a character above U+FFFF as
// its 4-byte sequence, never Tcl's surrogate pairs), NUL-terminated, and
// empty when not given.
struct ShellLinkFields {
    ShellLinkText linkPath;          // where the link is saved, as given
    ShellLinkText objectPath;        // the program it starts
    ShellLinkText description;
    ShellLinkText workingDirectory;
    ShellLinkText iconPath;
    long iconIndex;                  // which icon of iconPath, from 0
    ShellLinkText arguments;         // the rest of the command line after the program
};

// Saves a shell link at exactly fields.linkPath (no extension added),
// replacing a file there only once the new link is written whole, as
// platformReplaceFile replaces a file, so a failure leaves the old link as
// it was. On Windows COM is initialised around it,
// the texts go to the wide (UTF-16) shell-link interface, and the paths
// (link, object, working directory, icon) are written with backslashes.
// Returns whether a link object could be made (Windows: the ShellLink
// instance; POSIX: always), whether or not the file could then be saved.
// POSIX writes a Desktop Entry (desktop_entry.h) instead of a .lnk file.
bool saveShellLink(const ShellLinkFields& fields);

// Whether a shell link can hold `utf8` (real UTF-8) as its text `field`, so
// that a value the link's format cannot write is refused before anything
// is written. Windows: every text. POSIX: a Desktop Entry's Exec and Path
// (object path, arguments, working directory) take no control character
// but tab, line feed and carriage return.
bool shellLinkCanHold(ShellLinkText ShellLinkFields::*field, const char* utf8);
