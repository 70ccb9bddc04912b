#include "text/tcl_text.h"

#include <cstdint>
#include <utility>

#include "text/utf8.h"

namespace {

// The internal-form sequence at the start of `bytes`, or one of length 0
// when none starts there: a UTF-8 sequence of one to three bytes but a NUL
// byte (Tcl writes NUL as C0 80), surrogates included, as Tcl writes them.
Utf8Sequence internalSequence(const unsigned char* bytes, std::size_t size) {
    const Utf8Sequence sequence = scanUtf8(bytes, size);
    if (sequence.length == 4 || (sequence.length == 1 && sequence.code == 0)) return {0, 0};
    return sequence;
}

bool isHighSurrogate(std::uint32_t code) {
    return code >= 0xD800 && code <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

}  // namespace

bool isInternalText(const char* bytes, std::size_t length) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < length;) {
        const std::size_t step = internalSequence(data + i, length - i).length;
        if (step == 0) return false;
        i += step;
    }
    return true;
}

void toInternalText(const char* bytes, std::size_t length, Tcl_DString* text) {
    Tcl_DStringSetLength(text, 0);
    if (isInternalText(bytes, length)) {
        Tcl_DStringAppend(text, bytes, static_cast<int>(length));
        return;
    }
    // Tcl 8.6's decoder reads a 4-byte sequence cut by the end of its input
    // on into the bytes behind it; a copy ends in a NUL, which it stops at.
    const std::string terminated(bytes, length);
    Tcl_DString decoded;
    Tcl_Encoding utf8 = Tcl_GetEncoding(nullptr, "utf-8");
    Tcl_ExternalToUtfDString(utf8, terminated.c_str(), static_cast<int>(length), &decoded);
    Tcl_FreeEncoding(utf8);
    Tcl_DStringAppend(text, Tcl_DStringValue(&decoded), Tcl_DStringLength(&decoded));
    Tcl_DStringFree(&decoded);
}

bool internalTextToUtf8(const char* text, std::size_t length, std::string* utf8) {
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length;) {
        const Utf8Sequence sequence = internalSequence(data + i, length - i);
        if (sequence.length == 0 || sequence.code == 0 || isLowSurrogate(sequence.code)) return false;
        if (isHighSurrogate(sequence.code)) {
            const Utf8Sequence low = i + 3 < length ? internalSequence(data + i + 3, length - i - 3)
                                                    : Utf8Sequence{0, 0};
            if (!isLowSurrogate(low.code)) return false;
            appendUtf8(out, 0x10000u + ((sequence.code - 0xD800u) << 10) + (low.code - 0xDC00u));
            i += 6;
            continue;
        }
        out.append(text + i, sequence.length);
        i += sequence.length;
    }
    *utf8 = std::move(out);
    return true;
}

std::size_t firstInvalidUtf8(const char* text, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < size;) {
        const Utf8Sequence sequence = scanUtf8(bytes + i, size - i);
        if (sequence.length == 0 || isSurrogate(sequence.code)) return i;
        i += sequence.length;
    }
    return std::string::npos;
}
