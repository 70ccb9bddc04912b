// What the fuzz targets share: a failed invariant, the input as Tcl words,
// and an interpreter with the host's commands, keyed as rova keys it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <tcl.h>

// Reports a broken invariant (where, the condition, and a message formatted
// as printf does) and aborts, which libFuzzer records as a crash with the
// input that caused it.
[[noreturn]] void invariantFailed(const char* file, int line, const char* condition,
                                  const char* format, ...) __attribute__((format(printf, 4, 5)));

#define FUZZ_CHECK(condition, ...)                                                  \
    do {                                                                            \
        if (!(condition)) invariantFailed(__FILE__, __LINE__, #condition, __VA_ARGS__); \
    } while (0)

// The input's bytes as a text a Tcl script could hold: each read as Tcl reads
// text (UTF-8, a byte that is none standing for itself), written back in
// Tcl's own form (a NUL as C0 80). Raw bytes that are no UTF-8 never reach a
// command from a script, and Tcl would rewrite them in any message.
std::string tclText(const std::uint8_t* data, std::size_t size);

// The input as words of such text. The text is read as a Tcl list; when it
// is no list it is split at every space instead (so empty words occur too).
std::vector<std::string> inputWords(const std::uint8_t* data, std::size_t size);

// The interpreter of the Tcl-driven targets: Tcl_CreateInterp, the host's
// commands (registerExtensionCommands) and the process cipher keyed with the
// build's key string, as appInit does. Made on first use.
Tcl_Interp* hostInterpreter();

// Calls the command objv[0] with exactly these words (no substitution).
// Returns the status; the result is left in the interpreter, and checked
// with checkTclText whatever the status.
int callWords(Tcl_Interp* interp, const std::vector<std::string>& words);

// The interpreter's result as bytes.
std::string resultOf(Tcl_Interp* interp);

// A decimal number as sscanf's "%d" finds one at the start of a word:
// leading white space, a sign, digits; whatever follows is not read.
struct LeadingNumber {
    bool found = false;     // whether there was a digit
    bool negative = false;
    std::string digits;     // without leading zeros; empty for zero
    unsigned low8 = 0;      // the value modulo 256, as a byte
};
LeadingNumber leadingNumber(const std::string& word);

// Whether the number lies in 0 .. limit.
bool inRange(const LeadingNumber& number, int limit);

// Fails the target unless `text` is in Tcl's internal form (isInternalText):
// what every command result and every variable the host sets must be, as
// Tcl's string routines write past their buffers on other bytes. `what`
// names the text in the message.
void checkTclText(const std::string& text, const char* what);

