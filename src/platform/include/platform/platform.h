// The host's one seam with the operating system.
//
// Everything rova needs from the platform goes through these routines. The
// Win32 implementation (platform_win32.cpp) calls the Windows APIs that the
// host was designed around; the POSIX one (platform_posix.cpp) stands in for
// them so the same host runs, and is tested, on Linux. Nothing above this
// header knows which platform it runs on.
#pragma once

#include <cstdio>

#include <tcl.h>

// Size of the buffer that receives the executable's path (MAX_PATH + 1).
constexpr unsigned ModulePathCapacity = 261;

// Handed every argument word the host received, as the platform delivers it.
// The POSIX entry records argv here before the host starts; Win32 ignores it.
void platformRecordArguments(int argc, char** argv);

// The raw command line as one text, as GetCommandLineA returns it. POSIX:
// the recorded argv joined with the Windows quoting rules, so that splitting
// it gives back exactly the words the process was started with.
const char* platformCommandLine();

// The executable's full path, cut to fit `capacity` bytes (NUL included).
void platformModulePath(char* buffer, unsigned capacity);

// Asks for a message queue of `size` messages (SetMessageQueue; POSIX: nothing).
void platformRequestMessageQueue(int size);

// Beep, show a modal box with `caption` and `text`, then end the process
// with exit status 1. POSIX: the box is a line on standard error.
[[noreturn]] void platformFatalBox(const char* caption, const char* text);

// Whether Tk would treat standard input as interactive for a start without a
// startup script (Windows GUI: always; POSIX: a terminal).
bool platformStdinIsInteractive();

// Routes the standard channels to Tk's console before Tk's main routine runs,
// where Tk does not do so itself (POSIX; on Windows Tk_MainEx does it).
void platformInitConsoleChannels(Tcl_Interp* interp);

// Shows a launch line's failure where the operator and a log see it, before
// Tk's main routine reports it (the message is the interpreter's result,
// which is kept). Windows: nothing, as Tk's own box shows it. POSIX: Tk
// writes it into its console, which is hidden, so the console is shown and
// the message also goes to the process's real standard error.
void platformShowLaunchFailure(Tcl_Interp* interp);

// Whether `c` separates the elements of a path, as Tcl's file commands read
// paths here (Windows: "/", "\\" and ":"; POSIX: "/").
bool platformIsPathSeparator(char c);

// Opens `path` for reading, in binary or text mode, if it is a regular file.
// Anything else (a FIFO, a device, a folder) is refused without waiting on
// it: null with *notRegular set. A file that cannot be opened: null with
// *notRegular clear.
std::FILE* platformOpenRegularFile(const char* path, bool binary, bool* notRegular);

// Pauses the calling thread for `milliseconds`.
void platformSleepMilliseconds(unsigned milliseconds);

// Between these two calls platformSleepMilliseconds(1) lasts about 1 ms.
// Windows' default timer resolution (about 15.6 ms) would stretch each short
// pause to a whole tick, so they raise the resolution to 1 ms
// (timeBeginPeriod/timeEndPeriod) and lower it again; POSIX sleeps are fine
// already and the calls do nothing. Every begin is followed by one end.
void platformBeginFineSleeps();
void platformEndFineSleeps();

// The value of the scripts' global LINUX: 0 on Windows, 1 elsewhere, so the
// application's scripts can tell the platforms apart.
int platformLinuxFlag();

// Room for each text of a shell link: 199 bytes and the NUL.
constexpr int ShellLinkTextCapacity = 200;
using ShellLinkText = char[ShellLinkTextCapacity];

// What a shell link holds. Every text is NUL-terminated, empty when not given.
struct ShellLinkFields {
    ShellLinkText linkPath;          // where the link is saved, as given
    ShellLinkText objectPath;        // the program it starts
    ShellLinkText description;
    ShellLinkText workingDirectory;
    ShellLinkText iconPath;
    long iconIndex;                  // which icon of iconPath, from 0
    ShellLinkText arguments;         // the rest of the command line after the program
};

// Splits `line` into words by the Windows command-line rules, into one
// Tcl_Alloc block that the caller releases with Tcl_Free: (*argvOut)[0 ..
// *argcOut - 1] are the words. The host's command-line splitter.
using CommandLineSplitter = void (*)(const char* line, int* argcOut, char*** argvOut);

// Hands the platform the splitter it needs to read a shell link's argument
// text as the started program would (POSIX; Win32 passes the text on as it
// is and ignores it). Called once at start-up, before any command runs.
void platformUseCommandLineSplitter(CommandLineSplitter split);

// Saves a shell link at exactly fields.linkPath (no extension added),
// replacing a file there; on Windows COM is initialised around it. Returns
// whether a link object could be made (Windows: the ShellLink instance;
// POSIX: always), whether or not the file could then be saved. POSIX writes
// a Desktop Entry (desktop_entry.h) instead of a .lnk file.
bool platformWriteShellLink(const ShellLinkFields& fields);

// Makes standard output pass bytes through unchanged (Windows: no LF to
// CR LF translation), for tools that print file contents.
void platformBinaryStandardOutput();
