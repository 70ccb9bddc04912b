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
#include <unistd.h>

#include <tcl.h>

#include "platform/command_line_rules.h"

namespace {

std::string recordedCommandLine;
// Whether Tcl knows the system's encoding (from Tcl_FindExecutable on).
bool encodingsReady = false;

// What Tk's main routine is handed; lives until the process ends.
int programArgc = 0;
char** programArgv = nullptr;
char modulePath[ModulePathCapacity];

// A word as Tcl text: from the system encoding, as Tk's main routine reads it.
std::string tclTextOf(const char* word) {
    Tcl_DString text;
    Tcl_ExternalToUtfDString(nullptr, word, -1, &text);
    std::string converted(Tcl_DStringValue(&text), static_cast<std::size_t>(Tcl_DStringLength(&text)));
    Tcl_DStringFree(&text);
    return converted;
}

}  // namespace

void platformRecordArguments(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    recordedCommandLine = quoteCommandLine(words);
}

// The path is the system's own: "/" already separates its elements, and a
// backslash is a character of a name here.
PlatformResult platformCheckProgramFolder() {
    return {};
}

std::vector<std::string> platformProgramArguments() {
    splitCommandLine(recordedCommandLine.c_str(), &programArgc, &programArgv);
    // The splitter's block always has a second (null) slot for this.
    if (programArgc == 0) programArgc = 1;
    const ssize_t length = readlink("/proc/self/exe", modulePath, ModulePathCapacity - 1);
    modulePath[length < 0 ? 0 : length] = '\0';
    programArgv[0] = modulePath;
    Tcl_FindExecutable(programArgv[0]);
    encodingsReady = true;
    std::vector<std::string> words;
    for (int i = 0; i < programArgc; ++i) words.push_back(tclTextOf(programArgv[i]));
    return words;
}

void platformArgumentVector(int* argc, char*** argv) {
    *argc = programArgc;
    *argv = programArgv;
}

void platformRequestMessageQueue(int) {
    // No message queue to size outside Windows.
}

// The text is Tcl's (UTF-8): it goes out in the system's encoding, as the
// launch failure's line and Tcl's own channels write it. Before Tcl knows
// the encoding, or when the conversion itself ends in a panic (memory
// running out), which comes back here, the bytes go out as they are.
void platformFatalBox(const char* caption, const char* text) {
    static bool converting = false;
    if (encodingsReady && !converting) {
        converting = true;
        Tcl_DString line;
        Tcl_UtfToExternalDString(nullptr, text, -1, &line);
        std::fprintf(stderr, "%s: %s\n", caption, Tcl_DStringValue(&line));
    } else {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    std::fflush(stderr);
    std::_Exit(1);
}

bool platformStdinIsInteractive() {
    return isatty(0) != 0;
}

bool platformIsPathSeparator(char c) {
    return c == '/';
}

PlatformResult platformFileName(const char* tclName, std::string* name) {
    Tcl_DString text;
    Tcl_UtfToExternalDString(nullptr, tclName, -1, &text);
    name->assign(Tcl_DStringValue(&text), static_cast<std::size_t>(Tcl_DStringLength(&text)));
    Tcl_DStringFree(&text);
    if (name->find('\0') != std::string::npos) {
        return {PlatformOutcome::Unnamable, "holds a NUL, which no file name can"};
    }
    return {};
}

// Opened without blocking, so that a FIFO with no writer cannot hold the
// caller; the descriptor blocks again once it is known to be a file.
PlatformResult platformOpenRegularFile(const char* path, PlatformReadMode, std::FILE** file) {
    *file = nullptr;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // ENXIO: a socket or a device with nothing behind it.
        const PlatformOutcome failure = error == ENXIO    ? PlatformOutcome::NotRegular
                                        : error == ENOENT ? PlatformOutcome::Missing
                                                          : PlatformOutcome::System;
        return {failure, std::strerror(error)};
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return {PlatformOutcome::NotRegular, "is not a regular file"};
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) *file = fdopen(fd, "rb");
    if (*file == nullptr) {
        const int error = errno;
        close(fd);
        return {PlatformOutcome::System, std::strerror(error)};
    }
    return {};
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

void platformBinaryStandardOutput() {
    // POSIX standard output never translates line ends.
}

bool platformStandardOutputOpen() {
    return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

void platformWriteText(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}
