#include "wide_string.h"

#include <cstring>

namespace rova_sim {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool is_high_surrogate(wchar_t c) {
    const auto value = static_cast<char32_t>(c);
    return value >= 0xD800 && value <= 0xDBFF;
}

}  // namespace

std::wstring to_wide(const std::u32string& text) {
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

std::optional<std::u32string> decode_utf8(std::string_view bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < smallest || value > 0x10FFFF || is_surrogate(value)) return std::nullopt;
        out.push_back(value);
        i += length;
    }
    return out;
}

std::wstring widen_for_message(std::string_view utf8) {
    if (auto decoded = decode_utf8(utf8)) return to_wide(*decoded);
    std::u32string ascii;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        ascii.push_back(byte < 0x80 ? byte : kReplacementCharacter);
    }
    return to_wide(ascii);
}

void append_utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool copy_truncated(const std::wstring& text, wchar_t* buffer, std::size_t maxlen) {
    if (buffer == nullptr || maxlen == 0) return false;
    std::size_t count = text.size() < maxlen - 1 ? text.size() : maxlen - 1;
    // Never leave half of a UTF-16 surrogate pair at the end of the buffer.
    if (count > 0 && count < text.size() && is_high_surrogate(text[count - 1])) --count;
    std::memcpy(buffer, text.data(), count * sizeof(wchar_t));
    buffer[count] = L'\0';
    return true;
}

}  // namespace rova_sim
