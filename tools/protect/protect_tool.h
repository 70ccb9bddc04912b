// What the parts of rova-protect share: exit statuses and messages.
#pragma once

#include <string>

#include "platform/platform.h"

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// The tool's work, given its arguments as UTF-8 (Windows) or as the system
// gives them (POSIX); returns the exit status.
int protectMain(int argc, char** argv);

// Writes "rova-protect: `what`" as one line on standard error, printable.
void complain(const std::string& what);

// `text` as it may go to a terminal: each control character (C0, DEL and,
// in UTF-8, C1) written as an escape (\n, \t, \r, \x1b, \u009b), so a
// file name cannot move the cursor, change colours or break a line.
std::string printable(const std::string& text);

// Why a file of `kind` that is not a regular file cannot serve as a `noun`
// ("script file", "protected file"), in the words a user knows.
std::string notRegularProblem(PlatformFileKind kind, const std::string& noun);
