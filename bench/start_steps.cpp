// Times the steps of a start from outside the program: preloaded into rova or
// into wish (LD_PRELOAD), it stands in for the Tcl and Tk calls and the file
// closing that mark where each step of the start begins and ends, passes each
// call on to the real one, and at exit appends one line to the file that
// ROVA_BENCH_STEPS names: the program's name, then "step=ms" pairs. The
// times count from ROVA_BENCH_SPAWNED, the CLOCK_MONOTONIC nanoseconds at
// which the program was started, which rova_bench_interleave sets.
//
// Steps, each the milliseconds at which it ended:
//   loaded    the dynamic loader has loaded the program and its libraries
//   tcl       Tcl_Init returned        tk       Tk_Init returned
//             (the console's interpreter brings up Tcl and Tk again, inside
//             Tk_CreateConsoleWindow: the second tcl and tk)
//   console   Tk_CreateConsoleWindow returned
//   launch    rova evaluates its launch line (commands and key are done)
//   read      the protected script is read (its file closed)
//   decipher  the script is deciphered and handed to Tcl to evaluate
//   evaluate  the script, evaluated
//   exit      the process exits
#include <dlfcn.h>
#include <tcl.h>

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Plain data only: the loader runs begin() before any C++ constructor of
// this library would have run.
double spawnedMs = -1;
char steps[512];
std::size_t stepsLength = 0;
const char* launchScript = nullptr;
const char* loadedScript = nullptr;
bool scriptRead = false;

double nowMs() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

void mark(const char* step) {
    if (spawnedMs < 0) return;
    const int written = std::snprintf(steps + stepsLength, sizeof steps - stepsLength, "%s%s=%.3f",
                                      stepsLength == 0 ? "" : " ", step, nowMs() - spawnedMs);
    if (written > 0 && stepsLength + static_cast<std::size_t>(written) < sizeof steps) {
        stepsLength += static_cast<std::size_t>(written);
    } else {
        steps[stepsLength] = '\0';  // a step that does not fit is left out whole
    }
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void begin() {
    if (const char* spawned = std::getenv("ROVA_BENCH_SPAWNED")) {
        spawnedMs = std::strtod(spawned, nullptr) / 1e6;
    }
    mark("loaded");
}

__attribute__((destructor)) void end() {
    mark("exit");
    const char* path = std::getenv("ROVA_BENCH_STEPS");
    if (path == nullptr || spawnedMs < 0) return;
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "%s %s\n", program_invocation_short_name, steps);
        std::fclose(out);
    }
}

}  // namespace

extern "C" {

int Tcl_Init(Tcl_Interp* interp) {
    static auto next = real<int (*)(Tcl_Interp*)>("Tcl_Init");
    const int status = next(interp);
    mark("tcl");
    return status;
}

int Tk_Init(Tcl_Interp* interp) {
    static auto next = real<int (*)(Tcl_Interp*)>("Tk_Init");
    const int status = next(interp);
    mark("tk");
    return status;
}

int Tk_CreateConsoleWindow(Tcl_Interp* interp) {
    static auto next = real<int (*)(Tcl_Interp*)>("Tk_CreateConsoleWindow");
    const int status = next(interp);
    mark("console");
    return status;
}

// The launch line is the first script evaluated that calls CryptSource; the
// script that CryptSource evaluates is the next one evaluated (Tcl_Eval may
// pass its text on to Tcl_EvalEx, which then sees the same text again).
int enterScript(const char* script) {
    if (launchScript == nullptr && std::strncmp(script, "CryptSource", 11) == 0) {
        launchScript = script;
        mark("launch");
    } else if (launchScript != nullptr && loadedScript == nullptr && script != launchScript) {
        loadedScript = script;
        mark("decipher");
        return 1;
    }
    return 0;
}

void leaveScript(int entered) {
    if (entered) mark("evaluate");
}

int Tcl_Eval(Tcl_Interp* interp, const char* script) {
    static auto next = real<int (*)(Tcl_Interp*, const char*)>("Tcl_Eval");
    const int entered = enterScript(script);
    const int status = next(interp, script);
    leaveScript(entered);
    return status;
}

int Tcl_EvalEx(Tcl_Interp* interp, const char* script, int length, int flags) {
    static auto next = real<int (*)(Tcl_Interp*, const char*, int, int)>("Tcl_EvalEx");
    const int entered = enterScript(script);
    const int status = next(interp, script, length, flags);
    leaveScript(entered);
    return status;
}

// The protected file is the first one closed after the launch line began.
int fclose(FILE* file) {
    static auto next = real<int (*)(FILE*)>("fclose");
    const int status = next(file);
    if (launchScript != nullptr && !scriptRead) {
        scriptRead = true;
        mark("read");
    }
    return status;
}

}  // extern "C"
