// Times the steps of a start from outside the program: preloaded into rova or
// into wish (LD_PRELOAD), it stands in for the Tcl and Tk calls and the file
// opening that mark where each step of the start begins and ends, passes each
// call on to the real one, and at exit appends one line to the file that
// ROVA_BENCH_STEPS names: the program's name, then "step=ms" pairs. The times count from
// ROVA_BENCH_SPAWNED, the CLOCK_MONOTONIC nanoseconds at which the program
// was started (rova_bench_interleave --steps sets both).
//
// Steps, each the milliseconds at which it ended:
//   loaded    the dynamic loader is done and the program's own code begins
//   tcl       Tcl_Init returned        tk       Tk_Init returned
//             (the console's interpreter brings up Tcl and Tk again, inside
//             Tk_CreateConsoleWindow: the second tcl and tk)
//   console   Tk_CreateConsoleWindow returned
//   launch    rova evaluates its launch line (commands and key are done)
//   read      the protected script is read (its file closed)
//   decipher  the script is deciphered (CryptSource calls Tcl_Eval on it)
//   evaluate  the script, evaluated (CryptSource's Tcl_Eval returned)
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
std::FILE* scriptFile = nullptr;
int evalDepth = 0;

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

bool endsWith(const char* text, const char* ending) {
    const std::size_t length = std::strlen(text);
    const std::size_t endingLength = std::strlen(ending);
    return length >= endingLength && std::strcmp(text + length - endingLength, ending) == 0;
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

// The launch line is the outermost Tcl_Eval that calls CryptSource; the
// script that CryptSource evaluates is the one directly inside it.
int Tcl_Eval(Tcl_Interp* interp, const char* script) {
    static auto next = real<int (*)(Tcl_Interp*, const char*)>("Tcl_Eval");
    const bool launch = evalDepth == 0 && std::strncmp(script, "CryptSource", 11) == 0;
    if (launch) mark("launch");
    if (evalDepth == 1) mark("decipher");
    ++evalDepth;
    const int status = next(interp, script);
    --evalDepth;
    if (evalDepth == 1) mark("evaluate");
    return status;
}

FILE* fopen(const char* path, const char* mode) {
    static auto next = real<FILE* (*)(const char*, const char*)>("fopen");
    FILE* file = next(path, mode);
    if (scriptFile == nullptr && file != nullptr && endsWith(path, ".tin")) scriptFile = file;
    return file;
}

int fclose(FILE* file) {
    static auto next = real<int (*)(FILE*)>("fclose");
    const bool script = file != nullptr && file == scriptFile;
    const int status = next(file);
    if (script) {
        mark("read");
        scriptFile = reinterpret_cast<FILE*>(-1);  // only the first script
    }
    return status;
}

}  // extern "C"
