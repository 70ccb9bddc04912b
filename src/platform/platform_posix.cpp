// POSIX stand-ins for the Windows services the host uses.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <tk.h>
#include <unistd.h>

#include "desktop/desktop_entry.h"
#include "platform/windows_quoting.h"

namespace {

std::string recordedCommandLine;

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

int platformLinuxFlag() {
    return 1;
}

// The entry is made executable, as desktops ask of launchers they are to trust.
bool platformWriteShellLink(const ShellLinkFields& fields) {
    try {
        std::string problem;
        platformReplaceFile(fields.linkPath, desktopEntryText(fields), 0755, &problem);
    } catch (...) {
        // Out of memory: no entry, as when the file cannot be written.
    }
    return true;
}

void platformBinaryStandardOutput() {
    // POSIX standard output never translates line ends.
}
