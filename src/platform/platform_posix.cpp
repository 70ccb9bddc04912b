// POSIX stand-ins for the Windows services the host uses.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <tk.h>
#include <unistd.h>

#include "desktop/desktop_entry.h"
#include "platform/windows_quoting.h"

namespace {

std::string recordedCommandLine;

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Writes `text` to a new file beside `path` and renames that onto `path`, so
// that `path` only ever holds an old file or the whole new one. Any failure
// leaves `path` as it was and removes the new file.
void replaceFile(const char* path, const std::string& text, mode_t mode) {
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) return;
    bool written = writeAll(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path) != 0) unlink(temporary.c_str());
}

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

// The entry is made executable, as desktops ask of launchers they are to trust.
bool platformWriteShellLink(const ShellLinkFields& fields) {
    try {
        replaceFile(fields.linkPath, desktopEntryText(fields), 0755);
    } catch (...) {
        // Out of memory: no entry, as when the file cannot be written.
    }
    return true;
}

void platformBinaryStandardOutput() {
    // POSIX standard output never translates line ends.
}
