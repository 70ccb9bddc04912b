// The one UTF-8 scanner and the one encoder. Tcl's internal form, real
// UTF-8 text and the simulator's strings are all read one sequence at a
// time by the scanner; each reader then says which of the sequences it
// takes. Every character made into UTF-8 (a Latin-1 one of a device's
// strings, a character above U+FFFF of Tcl's surrogate pair, one of the
// simulator's scenario texts) is written by the encoder. Free of Tcl and
// inline, so that the simulator, which must not link Tcl, compiles it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One sequence: its length in bytes (1 to 4) and the code point it stands
// for; length 0 when no sequence starts where it was read.
struct Utf8Sequence {
    std::size_t length;
    std::uint32_t code;
};

// Reads the sequence at the start of `bytes` (`size` of them, at least one):
// a lead byte and all its continuation bytes within `size`, in the shortest
// form, of a value up to U+10FFFF. C0 80, Tcl's form of NUL, is read too, as
// code 0 of length 2, and so is a NUL byte, as code 0 of length 1.
// Surrogates (U+D800 to U+DFFF) are read like any other value: real UTF-8
// has none, while Tcl's internal form writes each half of a pair so.
inline Utf8Sequence scanUtf8(const unsigned char* bytes, std::size_t size) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) return {1, lead};
    std::size_t length;
    std::uint32_t code;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {0, 0};
    }
    if (length > size) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        if ((bytes[k] & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (bytes[k] & 0x3Fu);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool tclNul = length == 2 && code == 0;
    if ((code < least && !tclNul) || code > 0x10FFFF) return {0, 0};
    return {length, code};
}

inline bool isSurrogate(std::uint32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// Appends the shortest UTF-8 sequence of `code` (at most U+10FFFF) to `out`:
// one byte below U+0080, up to four from U+10000 on. A surrogate is written
// like any other value, as Tcl's internal form writes each half of a pair.
inline void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    // The lead byte's marker by the number of continuation bytes.
    static constexpr unsigned char leadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    out += static_cast<char>(leadMarks[continuations] | (code >> (6 * continuations)));
    for (int k = continuations - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
}
