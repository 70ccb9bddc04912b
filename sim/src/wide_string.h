#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Simulator {

// Strings are kept as Unicode code points and converted to the platform's
// wchar_t only at the hidapi boundary: wchar_t holds UTF-32 on Linux but
// UTF-16 on Windows, where characters above U+FFFF need surrogate pairs.
std::wstring toWide(const std::u32string& text);

// UTF-8 text to wchar_t, for error messages that quote a path. Bytes that are
// not valid UTF-8 become U+FFFD rather than failing: it is only for display.
std::wstring widenForMessage(std::string_view utf8);

// Decodes strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

// hidapi's string getter contract: writes at most maxlen-1 wchar_t followed by
// a NUL. Returns false when there is no room even for the NUL.
bool copyTruncated(const std::wstring& text, wchar_t* buffer, std::size_t maxlen);

}  // namespace Simulator
