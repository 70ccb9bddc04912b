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

// Writes "rova-protect: `what`" as one line on standard error.
void complain(const std::string& what);

// Why a file of `kind` that is not a regular file cannot serve as a `noun`
// ("script file", "protected file"), in the words a user knows.
std::string notRegularProblem(PlatformFileKind kind, const std::string& noun);
