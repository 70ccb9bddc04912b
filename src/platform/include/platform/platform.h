// The host's one seam with the operating system.
//
// Everything rova needs from the system goes through these routines. The
// Win32 implementation (platform_win32.cpp and the other *_win32.cpp files)
// calls the Windows APIs that the host was designed around; the POSIX one
// (*_posix.cpp) stands in for them so the same host runs, and is tested, on
// Linux. Above this layer, only files named for their system know which one
// they are built for, each built for that system alone: the process entries
// (host/entry_*.cpp, tools' entry_*.cpp), what the host does around Tk's
// main routine (host/host_system_*.cpp) and the shell-link writers
// (desktop/shell_link_*.cpp, desktop/desktop_entry_posix.cpp), whose
// Windows forms are Tk's and the shell's own interfaces. No other file
// includes a system's header or asks for a system's macro; tests/layout
// checks that. Every routine that can fail says how in one shape, a
// PlatformResult.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// How a routine of this layer that can fail ended: done, or how it failed
// in the cases a caller may treat apart, with what went wrong in words that
// a message can quote after the name at fault (the system's own reason
// where the system gave one, as strerror or FormatMessage words it).
enum class PlatformOutcome {
    Done,        // done as asked
    Missing,     // nothing has the name
    NotRegular,  // a folder, link, device, pipe or socket where a regular file is wanted
    TooLarge,    // a file larger than the limit given
    Exists,      // something has the name already, where a new file is made
    Unnamable,   // no file can be opened by the name, or Tcl cannot open files by it
    System       // the system could not do it, or could not tell
};

struct PlatformResult {
    PlatformOutcome outcome = PlatformOutcome::Done;
    std::string reason;  // empty when done
    bool ok() const { return outcome == PlatformOutcome::Done; }
};

// Size of the buffer that receives the executable's path (MAX_PATH + 1
// units: UTF-16 units on Windows, bytes elsewhere).
constexpr unsigned ModulePathCapacity = 261;

// Handed every argument word the host received, as the platform delivers it.
// The POSIX entry records argv here before the host starts; Win32 ignores it.
void platformRecordArguments(int argc, char** argv);

// Makes the argument vector that Tk's main routine is handed, and tells Tcl
// where the program is (Tcl_FindExecutable, which also sets Tcl's encodings
// from the system's). The process's command line is split by the Windows
// rules (command_line_rules.h) in the platform's own units: on Windows
// the UTF-16 text of GetCommandLineW, so no byte of a character in any code
// page is taken for a backslash or a quote; on POSIX the recorded argv
// joined with the Windows quoting, so that splitting it gives back exactly
// the words the process was started with. The first slot then holds the
// executable's full path instead (Windows: GetModuleFileNameW, cut to 260
// units, with every backslash a forward slash; POSIX: /proc/self/exe); an
// empty command line gets that slot and a null after it. Returns the words
// as Tcl text, converted as Tk's main routine converts them (Windows: from
// UTF-16; POSIX: from the system encoding); the first is the program's path.
// Called once; the vector lives until the process ends.
std::vector<std::string> platformProgramArguments();

// Whether Tcl can run from the program's folder (after
// platformProgramArguments): Unnamable when it cannot, with a sentence that
// names the folder as the reason. Windows: Tcl 8.6 holds characters above
// U+FFFF in a way its file system cannot open, so it finds neither its
// library nor the scripts in a folder whose path has one. POSIX: always
// done, paths being bytes there.
PlatformResult platformCheckProgramFolder();

// The vector of platformProgramArguments in the platform's own units, for
// Tk's main routine of the platform (Windows: UTF-16 for Tk_MainExW; POSIX:
// the system's bytes for Tk_MainEx). Each platform defines the one of its units.
void platformArgumentVector(int* argc, char*** argv);
void platformArgumentVector(int* argc, wchar_t*** argv);

// Asks for a message queue of `size` messages (SetMessageQueue; POSIX: nothing).
void platformRequestMessageQueue(int size);

// Beep, show a modal box with `caption` and `text` (Tcl's UTF-8), then end
// the process with exit status 1. Windows: MessageBoxW, from UTF-16. POSIX:
// the box is a line on standard error, in the system's encoding, as Tcl
// writes to a terminal.
[[noreturn]] void platformFatalBox(const char* caption, const char* text);

// Whether Tk would treat standard input as interactive for a start without a
// startup script (Windows GUI: always; POSIX: a terminal).
bool platformStdinIsInteractive();

// Whether `c` separates the elements of a path, as Tcl's file commands read
// paths here (Windows: "/", "\\" and ":"; POSIX: "/").
bool platformIsPathSeparator(char c);

// The name under which this layer's file routines open the file that Tcl's
// own file commands find under `tclName` (Tcl's internal text), so that a
// file read is the one `file exists` finds. Windows: the name's UTF-8, which
// the routines open through the wide interface, as Tcl's file commands do;
// POSIX: the name in the system encoding, as Tcl opens it. Unnamable when
// no file can have the name: it holds a NUL (or, Windows, half of a
// surrogate pair), which opened would name another file.
PlatformResult platformFileName(const char* tclName, std::string* name);

// Paths of the routines below are UTF-8 on Windows and the system's own
// bytes on POSIX.

// How a file's bytes are read: as they are, or with the C library's text
// translation (Windows: CR LF read as LF; POSIX: the same bytes).
enum class PlatformReadMode { Binary, Text };

// Opens `path` for reading in `mode` into *file, if it is a regular file.
// Anything else (a FIFO, a device, a folder) is refused without waiting on
// it: NotRegular. A file that cannot be opened: Missing or System. *file is
// null unless done.
PlatformResult platformOpenRegularFile(const char* path, PlatformReadMode mode, std::FILE** file);

// Pauses the calling thread for `milliseconds`.
void platformSleepMilliseconds(unsigned milliseconds);

// Between these two calls platformSleepMilliseconds(1) lasts about 1 ms.
// Windows' default timer resolution (about 15.6 ms) would stretch each short
// pause to a whole tick, so they raise the resolution to 1 ms
// (timeBeginPeriod/timeEndPeriod) and lower it again; POSIX sleeps are fine
// already and the calls do nothing. Every begin is followed by one end.
void platformBeginFineSleeps();
void platformEndFineSleeps();

// Writes `text` (UTF-8 on Windows, the system's bytes on POSIX) to `stream`
// (standard output or error) so that it reads as written. Windows: through
// WriteConsoleW where the stream is a console, whatever its code page, and
// as UTF-8 bytes to a pipe or a file; POSIX: the bytes as they are.
void platformWriteText(std::FILE* stream, const std::string& text);

// Makes standard output pass bytes through unchanged (Windows: no LF to
// CR LF translation), for tools that print file contents.
void platformBinaryStandardOutput();

// Whether the process was started with a standard output to write to. Asked
// before Tcl starts, which puts a closed one on the null device, where
// whatever is printed would be lost without an error.
bool platformStandardOutputOpen();

// What a file name stands for on disk.
enum class PlatformFileKind {
    Regular,  // a regular file
    Folder,
    Link,     // a symbolic link (Windows: any reparse point), when not followed
    Other     // a device, pipe or socket
};

struct PlatformFileInfo {
    PlatformFileKind kind = PlatformFileKind::Other;
    std::uint64_t size = 0;  // in bytes, of a regular file
    std::string identity;    // the same for every name of one file, when a link is followed
                             // (POSIX: device and inode; Windows: volume and file index)
};

// Whether `path` names the null device (POSIX: /dev/null, by its device
// number, under any name; Windows: NUL, as any folder's "NUL" or "nul.txt").
bool platformIsNullDevice(const char* path);

// What a final symbolic link of a name stands for: the file it points to,
// or the link itself.
enum class PlatformFinalLink { Follow, Report };

// What `path` is, into *info. A final symbolic link is followed, or
// reported as Link, as `finalLink` says. Missing when nothing has the name,
// System when the system cannot tell; *info is left as it was then.
PlatformResult platformFileInfo(const char* path, PlatformFinalLink finalLink, PlatformFileInfo* info);

// The files a file argument of a command-line tool names. Windows, where
// a program expands its own wildcards: an argument whose last element
// holds "*" or "?" stands for the files (not folders) of its folder whose
// names match it, without regard to case, in the order of their names, and
// for none when none matches; any other argument for itself. POSIX, where
// the shell has expanded them: the argument itself.
std::vector<std::string> platformExpandWildcards(const std::string& argument);

// Reads the whole of `path` into *bytes, unchanged, when it is a regular
// file of at most `limit` bytes: what it is and its size are asked before it
// is opened (through platformOpenRegularFile), so any other file, or a
// larger one, is refused before a byte of it is read: NotRegular, with the
// kind in *info, or TooLarge, with the size in *info. Missing or System
// when the file cannot be read.
PlatformResult platformReadRegularFile(const char* path, std::size_t limit, std::string* bytes,
                                       PlatformFileInfo* info);

// Replaces `path` with a file holding exactly `bytes`, so that `path` only
// ever holds the old file or the whole new one. The new file is created in
// the same folder under a name of its own (path.XXXXXXXX.part, the name cut
// short where it would pass 255 bytes), exclusively,
// never through an existing file or symbolic link, with the permissions a
// new file gets there (POSIX: `mode` less the umask; Windows: the folder's
// inherited ones). It is written, flushed to disk and read back, and renamed
// over `path` only when it reads back exactly `bytes`. On any failure it is
// removed, `path` is left as it was, and the reason says what failed with
// the system's reason. A symbolic link at `path` is replaced, not followed;
// a folder, device, pipe or socket there is never replaced (POSIX:
// NotRegular); any other failure is System.
PlatformResult platformReplaceFile(const char* path, const std::string& bytes, unsigned mode);
