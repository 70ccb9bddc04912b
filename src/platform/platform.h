// The host's one seam with the operating system.
//
// Everything rova needs from the platform goes through these routines. The
// Win32 implementation (platform_win32.cpp) calls the Windows APIs that the
// host was designed around; the POSIX one (platform_posix.cpp) stands in for
// them so the same host runs, and is tested, on Linux. Nothing above this
// header knows which platform it runs on.
#pragma once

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

// Saves a shell link at exactly fields.linkPath (no extension added),
// replacing a file there; on Windows COM is initialised around it. Returns
// whether a link object could be made (Windows: the ShellLink instance;
// POSIX: always), whether or not the file could then be saved. POSIX writes
// a Desktop Entry (desktop/desktop_entry.h) instead of a .lnk file.
bool platformWriteShellLink(const ShellLinkFields& fields);

// Makes standard output pass bytes through unchanged (Windows: no LF to
// CR LF translation), for tools that print file contents.
void platformBinaryStandardOutput();
