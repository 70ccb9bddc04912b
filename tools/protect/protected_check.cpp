#include "protected_check.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <tcl.h>

#include "platform/platform.h"
#include "platform/tcl_text.h"
#include "protect/script_file.h"
#include "protect_tool.h"

namespace {

// Offset of the first byte that is not part of a well-formed UTF-8
// sequence (Tcl's two-byte form of NUL, C0 80, counts as well-formed).
std::size_t firstInvalidUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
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

std::string bytesText(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace

std::string scriptProblem(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return "holds a NUL byte at offset " + std::to_string(text.find('\0')) + "; the loader stops there";
    }
    const std::size_t bad = firstInvalidUtf8(text);
    if (bad != std::string::npos) {
        return "is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")";
    }
    // Tcl parses only its internal form, where a 4-byte character is a
    // surrogate pair.
    Tcl_DString internal;
    Tcl_DStringInit(&internal);
    toInternalText(text.data(), text.size(), &internal);
    const bool complete = Tcl_CommandComplete(Tcl_DStringValue(&internal)) != 0;
    Tcl_DStringFree(&internal);
    return complete ? "" : "is not a complete Tcl script";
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
    if (bytes.size() < 4) {
        return "is " + bytesText(bytes.size()) + " long, too short for the 4-byte length field of a protected file";
    }
    std::uint32_t field = 0;
    for (int i = 0; i < 4; ++i) field = (field << 8) | static_cast<unsigned char>(bytes[i]);
    const auto length = static_cast<std::int32_t>(field);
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
    const void* nul = std::memchr(begin, 0, payload.size());
    const std::size_t end = nul == nullptr ? payload.size() : static_cast<const char*>(nul) - begin;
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
    switch (platformReadRegularFile(path.c_str(), MaxProtectedFileSize, &bytes, &info)) {
    case PlatformReadOutcome::Read:
        return protectedBytesProblem(cipher, bytes, text);
    case PlatformReadOutcome::NotRegular:
        return notRegularProblem(info.kind, "protected file");
    case PlatformReadOutcome::TooLarge:
        return "is " + bytesText(info.size) + " long, more than a protected file can be (" +
               bytesText(MaxProtectedFileSize) + ")";
    case PlatformReadOutcome::Failed:
        break;
    }
    return "cannot be read: " + info.reason;
}
