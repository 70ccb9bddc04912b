#include "text/tcl_text.h"

#include <cstdint>
#include <utility>

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the internal-form sequence at bytes[i], or 0 when none
// starts there: 01-7F; C0 80 (NUL); C2-DF and one continuation byte; E0
// A0-BF or E1-EF 80-BF, and one more continuation byte (surrogates
// included, as Tcl writes them).
std::size_t sequenceLength(const unsigned char* bytes, std::size_t i, std::size_t length) {
    const unsigned char lead = bytes[i];
    const std::size_t left = length - i;
    if (lead >= 0x01 && lead <= 0x7F) return 1;
    if (left < 2) return 0;
    const unsigned char second = bytes[i + 1];
    if (lead == 0xC0) return second == 0x80 ? 2 : 0;
    if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(second) ? 2 : 0;
    if (lead < 0xE0 || lead > 0xEF || left < 3) return 0;
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    return isContinuation(second) && isContinuation(bytes[i + 2]) ? 3 : 0;
}

// The UTF-16 unit of a 3-byte sequence.
unsigned unitOf(const unsigned char* sequence) {
    return ((sequence[0] & 0x0Fu) << 12) | ((sequence[1] & 0x3Fu) << 6) | (sequence[2] & 0x3Fu);
}

bool isHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendCodePoint(std::string& out, unsigned long code) {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace

bool isInternalText(const char* bytes, std::size_t length) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < length;) {
        const std::size_t step = sequenceLength(data, i, length);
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
    if (!isInternalText(text, length)) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length;) {
        const std::size_t step = sequenceLength(data, i, length);
        if (step == 2 && data[i] == 0xC0) return false;  // NUL
        if (step == 3) {
            const unsigned unit = unitOf(data + i);
            if (isLowSurrogate(unit)) return false;
            if (isHighSurrogate(unit)) {
                const bool paired = i + 3 < length && sequenceLength(data, i + 3, length) == 3 &&
                                    isLowSurrogate(unitOf(data + i + 3));
                if (!paired) return false;
                const unsigned low = unitOf(data + i + 3);
                appendCodePoint(out, 0x10000UL + ((unit - 0xD800UL) << 10) + (low - 0xDC00UL));
                i += 6;
                continue;
            }
        }
        out.append(text + i, step);
        i += step;
    }
    *utf8 = std::move(out);
    return true;
}

std::size_t firstInvalidUtf8(const char* text, std::size_t size) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        std::size_t length;
        std::uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return i;
        }
        if (i + length > size) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        const bool tclNul = length == 2 && code == 0;
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if ((code < least[length] && !tclNul) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return std::string::npos;
}
