#include "wide_string.h"

#include <cstring>

#include "text/utf8.h"

namespace Simulator {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool isHighSurrogate(wchar_t c) {
    const auto value = static_cast<char32_t>(c);
    return value >= 0xD800 && value <= 0xDBFF;
}

}  // namespace

std::wstring toWide(const std::u32string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if constexpr (sizeof(wchar_t) == 2) {
            if (c > 0xFFFF) {
                const char32_t offset = c - 0x10000;
                out.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
                out.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
                continue;
            }
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

std::optional<std::u32string> decodeUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Sequence sequence = scanUtf8(data + i, bytes.size() - i);
        // C0 80 is Tcl's NUL, not UTF-8's.
        const bool overlongNul = sequence.length == 2 && sequence.code == 0;
        if (sequence.length == 0 || overlongNul || isSurrogate(sequence.code)) return std::nullopt;
        out.push_back(sequence.code);
        i += sequence.length;
    }
    return out;
}

std::wstring widenForMessage(std::string_view utf8) {
    if (auto decoded = decodeUtf8(utf8)) return toWide(*decoded);
    std::u32string ascii;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        ascii.push_back(byte < 0x80 ? byte : ReplacementCharacter);
    }
    return toWide(ascii);
}

bool copyTruncated(const std::wstring& text, wchar_t* buffer, std::size_t maxlen) {
    if (buffer == nullptr || maxlen == 0) return false;
    std::size_t count = text.size() < maxlen - 1 ? text.size() : maxlen - 1;
    // Never leave half of a UTF-16 surrogate pair at the end of the buffer.
    if (count > 0 && count < text.size() && isHighSurrogate(text[count - 1])) --count;
    std::memcpy(buffer, text.data(), count * sizeof(wchar_t));
    buffer[count] = L'\0';
    return true;
}

}  // namespace Simulator
