// POSIX stand-ins for the Windows services the host uses.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <tk.h>
#include <unistd.h>

#include "desktop_entry.h"
#include "windows_quoting.h"

namespace {

std::string recordedCommandLine;
// The host's splitter, handed over at start-up before any command runs.
CommandLineSplitter argumentSplitter = nullptr;

}  // namespace

void platformRecordArguments(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    recordedCommandLine = quoteCommandLine(words);
}

const char* platformCommandLine() {
    return recordedCommandLine.c_str();
}

void platformModulePath(char* buffer, unsigned capacity) {
    if (capacity == 0) return;
    ssize_t length = readlink("/proc/self/exe", buffer, capacity - 1);
    buffer[length < 0 ? 0 : length] = '\0';
}

void platformRequestMessageQueue(int) {
    // No message queue to size outside Windows.
}

void platformFatalBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    std::_Exit(1);
}

bool platformStdinIsInteractive() {
    return isatty(0) != 0;
}

void platformInitConsoleChannels(Tcl_Interp* interp) {
    Tk_InitConsoleChannels(interp);
}

void platformShowLaunchFailure(Tcl_Interp* interp) {
    // Tk's own words for it, which it writes into the console after this,
    // in the system's encoding, as Tcl writes to a terminal.
    Tcl_DString message;
    Tcl_UtfToExternalDString(nullptr, Tcl_GetStringResult(interp), -1, &message);
    std::fprintf(stderr, "application-specific initialization failed: %s\n", Tcl_DStringValue(&message));
    std::fflush(stderr);
    Tcl_DStringFree(&message);
    Tcl_InterpState failure = Tcl_SaveInterpState(interp, TCL_ERROR);
    Tcl_Eval(interp, "console show");
    Tcl_RestoreInterpState(interp, failure);
}

bool platformIsPathSeparator(char c) {
    return c == '/';
}

// Opened without blocking, so that a FIFO with no writer cannot hold the
// caller; the descriptor blocks again once it is known to be a file.
std::FILE* platformOpenRegularFile(const char* path, bool, bool* notRegular) {
    *notRegular = false;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *notRegular = errno == ENXIO;  // a socket or a device with nothing behind it
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *notRegular = true;
        close(fd);
        return nullptr;
    }
    std::FILE* file = nullptr;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) file = fdopen(fd, "rb");
    if (file == nullptr) close(fd);
    return file;
}

void platformSleepMilliseconds(unsigned milliseconds) {
    struct timespec pause = {static_cast<time_t>(milliseconds / 1000),
                             static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

void platformBeginFineSleeps() {
    // nanosleep already pauses for about the time asked.
}

void platformEndFineSleeps() {
}

int platformLinuxFlag() {
    return 1;
}

void platformUseCommandLineSplitter(CommandLineSplitter split) {
    argumentSplitter = split;
}

// The entry is made executable, as desktops ask of launchers they are to trust.
bool platformWriteShellLink(const ShellLinkFields& fields) {
    try {
        std::string problem;
        platformReplaceFile(fields.linkPath, desktopEntryText(fields, argumentSplitter), 0755, &problem);
    } catch (...) {
        // Out of memory: no entry, as when the file cannot be written.
    }
    return true;
}

bool platformShellLinkCanHold(ShellLinkText ShellLinkFields::*field, const char* utf8) {
    return desktopEntryCanHold(field, utf8);
}

void platformBinaryStandardOutput() {
    // POSIX standard output never translates line ends.
}

bool platformStandardOutputOpen() {
    return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}
