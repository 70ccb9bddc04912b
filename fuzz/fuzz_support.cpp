/*
 * Turns fuzz input into Tcl words, runs them as one command in a shared interpreter and aborts the
 * process when an invariant breaks. Input bytes go through tclText into inputWords; callWords
 * evaluates the words and leaves a result that resultOf copies out before the next call replaces
 * it. The interpreter lasts as long as the process, so state a command leaves there carries over
 * to later inputs. The number helpers work on digit text, so that a number of any length can be
 * judged without overflow.
 */
#include "fuzz_support.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "host/extension_table.h"
#include "protect/key_string.h"
#include "platform/platform.h"
#include "text/tcl_text.h"
#include "protect/process_state.h"
#include "tcl_reference.h"

void invariantFailed(const char* file, int line, const char* condition, const char* format, ...) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n  ", file, line, condition);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}

std::string tclText(const std::uint8_t* data, std::size_t size) {
    hostInterpreter();  // Tcl's subsystems
    return tclRewritten(std::string(reinterpret_cast<const char*>(data), size));
}

std::vector<std::string> inputWords(const std::uint8_t* data, std::size_t size) {
    const std::string text = tclText(data, size);
    std::vector<std::string> words;
    Tcl_Obj* list = Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    // The elements belong to the list, so this reference must last until their bytes have been
    // copied into words.
    Tcl_IncrRefCount(list);
    int count;
    Tcl_Obj** elements;
    if (Tcl_ListObjGetElements(nullptr, list, &count, &elements) == TCL_OK) {
        for (int i = 0; i < count; ++i) {
            int length;
            const char* word = Tcl_GetStringFromObj(elements[i], &length);
            words.emplace_back(word, static_cast<std::size_t>(length));
        }
    } else {
        // Reached for text such as "a  {b", whose open brace makes it no list: it gives "a", ""
        // and "{b". At the last word space is npos, and substr cuts the oversized length to the
        // end of the text.
        std::size_t start = 0;
        for (;;) {
            const std::size_t space = text.find(' ', start);
            words.push_back(text.substr(start, space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
    }
    Tcl_DecrRefCount(list);
    return words;
}

Tcl_Interp* hostInterpreter() {
    static Tcl_Interp* interp = [] {
        Tcl_FindExecutable(nullptr);
        Tcl_Interp* made = Tcl_CreateInterp();
        registerExtensionCommands(made);
        keyCipherWithKeyString(ProcessCipher);
        return made;
    }();
    return interp;
}

int callWords(Tcl_Interp* interp, const std::vector<std::string>& words) {
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const std::string& word : words) {
        Tcl_Obj* obj = Tcl_NewStringObj(word.data(), static_cast<int>(word.size()));
        // Our own reference keeps each word alive through the evaluation, whatever the command
        // does with its arguments.
        Tcl_IncrRefCount(obj);
        objv.push_back(obj);
    }
    Tcl_ResetResult(interp);
    const int status = Tcl_EvalObjv(interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
    checkTclText(resultOf(interp), words.empty() ? "the result" : words[0].c_str());
    return status;
}

std::string resultOf(Tcl_Interp* interp) {
    int length;
    const char* text = Tcl_GetStringFromObj(Tcl_GetObjResult(interp), &length);
    return std::string(text, static_cast<std::size_t>(length));
}

void checkTclText(const std::string& text, const char* what) {
    if (isInternalText(text.data(), text.size())) return;
    std::string hex;
    for (unsigned char byte : text.substr(0, 200)) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    invariantFailed(__FILE__, __LINE__, "isInternalText", "%s is not Tcl text; its first bytes: %s", what,
                    hex.c_str());
}

LeadingNumber leadingNumber(const std::string& word) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < word.size() && std::isspace(static_cast<unsigned char>(word[i]))) ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) number.negative = word[i++] == '-';
    unsigned value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        number.found = true;
        if (!number.digits.empty() || word[i] != '0') number.digits += word[i];
        // Reducing at each digit keeps the low byte exact: "300" goes 3, 30, 44.
        value = (value * 10 + static_cast<unsigned>(word[i] - '0')) % 256;
    }
    // "-300" gives 256 - 44 = 212; the outer modulo keeps "-0" at 0.
    number.low8 = number.negative ? (256 - value) % 256 : value;
    return number;
}

bool inRange(const LeadingNumber& number, int limit) {
    // Also true when no digit was found, so callers test found first. Coming before the sign test,
    // it accepts "-0".
    if (number.digits.empty()) return true;
    if (number.negative) return false;
    const std::string top = std::to_string(limit);
    // Without leading zeros, fewer digits means a smaller number, and equal lengths compare as
    // text: for 2560, "999" passes and "2561" fails.
    return number.digits.size() < top.size() ||
           (number.digits.size() == top.size() && number.digits <= top);
}
