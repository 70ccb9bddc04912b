#include "protected_check.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <tcl.h>

#include "platform/platform.h"
#include "text/tcl_text.h"
#include "protect/script_file.h"
#include "protect_tool.h"

namespace {

std::string bytesText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Where Tcl's parser runs out of text in `script` (internal text): empty
// when Tcl can evaluate it to its end, as `source` and CryptSource do;
// otherwise the brace, bracket or quote left open, and the line it opened
// on. A backslash-newline at the very end, which Tcl_CommandComplete calls
// incomplete (more lines could follow), is a word separator to the
// evaluator, and the script runs. Other syntax errors are the script's own,
// reported when it runs, as `source` reports them.
std::string openElement(const char* script, int length) {
    const char* next = script;
    const char* end = script + length;
    while (next < end) {
        Tcl_Parse parse;
        if (Tcl_ParseCommand(nullptr, next, static_cast<int>(end - next), 0, &parse) != TCL_OK) {
            std::string open;
            if (parse.incomplete != 0) {
                // Tcl leaves term at the character that opened what is missing its close.
                const long line = 1 + std::count(script, parse.term, '\n');
                const char* what = parse.errorType == TCL_PARSE_MISSING_BRACKET ? "the bracket \"[\""
                                   : parse.errorType == TCL_PARSE_MISSING_QUOTE ? "the double quote"
                                                                                 : "the brace \"{\"";
                open = std::string(what) + " opened on line " + std::to_string(line) + " is never closed";
            }
            Tcl_FreeParse(&parse);
            return open;
        }
        next = parse.commandStart + parse.commandSize;
        Tcl_FreeParse(&parse);
    }
    return "";
}

}  // namespace

std::string textProblem(const std::string& text) {
    const std::size_t nul = lengthBeforeNul(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (nul < text.size()) return "holds a NUL byte at offset " + std::to_string(nul) + "; the loader stops there";
    const std::size_t bad = firstInvalidUtf8(text.data(), text.size());
    if (bad != std::string::npos) {
        return "is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")";
    }
    return "";
}

std::string scriptProblem(const std::string& text) {
    const std::string problem = textProblem(text);
    if (!problem.empty()) return problem;
    // Tcl parses only its internal form, where a 4-byte character is a
    // surrogate pair.
    Tcl_DString internal;
    Tcl_DStringInit(&internal);
    toInternalText(text.data(), text.size(), &internal);
    const std::string open = openElement(Tcl_DStringValue(&internal), Tcl_DStringLength(&internal));
    Tcl_DStringFree(&internal);
    return open.empty() ? "" : "is not a complete Tcl script: " + open;
}

std::string asSourceReadsIt(const std::string& text) {
    std::string read = text;
    read.resize(foldLineEnds(reinterpret_cast<unsigned char*>(&read[0]), read.size()));
    return read;
}

std::string protectedFileBytes(const CipherContext& cipher, const std::string& text) {
    const std::vector<unsigned char> payload = encipherScript(cipher, text);
    unsigned char field[4];
    encodePayloadLength(static_cast<int>(payload.size()), field);
    std::string bytes(reinterpret_cast<const char*>(field), sizeof field);
    bytes.append(reinterpret_cast<const char*>(payload.data()), payload.size());
    return bytes;
}

std::string protectedBytesProblem(const CipherContext& cipher, const std::string& bytes, std::string* text) {
    // A protected file's length field begins with a zero byte (no payload
    // comes near 16 MB), which no text holds.
    if (!bytes.empty() && textProblem(bytes).empty()) {
        return "is not a protected file: it is a plain script (text); rova-protect encipher makes its protected twin";
    }
    if (bytes.size() < 4) {
        return "is " + bytesText(bytes.size()) + " long, too short for the 4-byte length field of a protected file";
    }
    const int length = decodePayloadLength(reinterpret_cast<const unsigned char*>(bytes.data()));
    if (length < 0 || length > MaxPayloadLength) {
        return "is damaged: its length field is negative or above " + bytesText(MaxPayloadLength);
    }
    if (bytes.size() < 4 + static_cast<std::size_t>(length)) {
        return "is truncated: " + bytesText(bytes.size()) + " where the length field needs " +
               std::to_string(4 + length);
    }
    if (length == 0) return "is damaged: its length field says 0 bytes, and rova loads no empty payload";
    if (length % 8 != 0) {
        return "is damaged: a payload of " + bytesText(length) + " is not a whole number of cipher blocks";
    }
    std::vector<unsigned char> payload(bytes.begin() + 4, bytes.begin() + 4 + length);
    decipherPayload(cipher, payload.data(), length);
    const auto* begin = reinterpret_cast<const char*>(payload.data());
    // A script without a NUL byte fills the whole payload.
    const std::size_t end = lengthBeforeNul(payload.data(), payload.size());
    std::string problem;
    for (std::size_t i = end; i < payload.size() && problem.empty(); ++i) {
        if (payload[i] != 0) problem = "holds other bytes after a NUL byte at offset " + std::to_string(end);
    }
    if (problem.empty()) problem = scriptProblem(std::string(begin, end));
    if (!problem.empty()) {
        return "does not decipher to a script, so it is damaged or made under other key material: its text " +
               problem;
    }
    text->assign(begin, end);
    return "";
}

std::string protectedFileProblem(const CipherContext& cipher, const std::string& path, std::string* text) {
    std::string bytes;
    PlatformFileInfo info;
    const PlatformResult read = platformReadRegularFile(path.c_str(), MaxProtectedFileSize, &bytes, &info);
    switch (read.outcome) {
    case PlatformOutcome::Done:
        return protectedBytesProblem(cipher, bytes, text);
    case PlatformOutcome::NotRegular:
        return notRegularProblem(info.kind, "protected file");
    case PlatformOutcome::TooLarge:
        return "is " + bytesText(info.size) + " long, more than a protected file can be (" +
               bytesText(MaxProtectedFileSize) + ")";
    default:
        return "cannot be read: " + read.reason;
    }
}
