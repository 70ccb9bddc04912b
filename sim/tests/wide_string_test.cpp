#include "wide_string.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/utf8.h"

namespace Simulator {
namespace {

struct TruncationCase {
    const wchar_t* text;
    std::size_t maxlen;
    const wchar_t* expected;
};

class CopyTruncated : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(CopyTruncated, KeepsAtMostMaxlenMinusOneCharactersAndTheNul) {
    const TruncationCase& c = GetParam();
    // A guard value after the buffer shows whether the copy overran it.
    std::vector<wchar_t> buffer(c.maxlen + 1, L'#');
    ASSERT_TRUE(copyTruncated(c.text, buffer.data(), c.maxlen));
    EXPECT_EQ(std::wstring(buffer.data()), c.expected);
    EXPECT_EQ(buffer[c.maxlen], L'#');
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyTruncated,
                         ::testing::Values(TruncationCase{L"Rova", 255, L"Rova"},
                                           TruncationCase{L"Rova", 5, L"Rova"},
                                           TruncationCase{L"Rova", 4, L"Rov"},
                                           TruncationCase{L"Rova", 1, L""},
                                           TruncationCase{L"", 3, L""}));

TEST(CopyTruncatedRefuses, ZeroLengthOrNullBuffer) {
    wchar_t buffer[1] = {L'#'};
    EXPECT_FALSE(copyTruncated(L"x", buffer, 0));
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_FALSE(copyTruncated(L"x", nullptr, 8));
}

TEST(CopyTruncated, DoesNotSplitASurrogatePair) {
    const std::wstring text = toWide(U"a\U0001F321");
    std::vector<wchar_t> buffer(3, L'#');
    ASSERT_TRUE(copyTruncated(text, buffer.data(), buffer.size()));
    // UTF-16 can hold "a" only; UTF-32 holds both characters.
    EXPECT_EQ(std::wstring(buffer.data()), sizeof(wchar_t) == 2 ? L"a" : text);
}

TEST(ToWide, EncodesCharactersAboveTheBasicPlaneForThePlatform) {
    const std::wstring wide = toWide(U"\u00b5\U0001F321");
    if (sizeof(wchar_t) == 2) {
        ASSERT_EQ(wide.size(), 3u);
        EXPECT_EQ(static_cast<char32_t>(wide[1]), 0xD83Cu);
        EXPECT_EQ(static_cast<char32_t>(wide[2]), 0xDF21u);
    } else {
        ASSERT_EQ(wide.size(), 2u);
        EXPECT_EQ(static_cast<char32_t>(wide[1]), 0x1F321u);
    }
    EXPECT_EQ(static_cast<char32_t>(wide[0]), 0xB5u);
}

TEST(DecodeUtf8, AcceptsEachEncodingLengthAndRoundTrips) {
    const std::u32string text = U"A\u00b5\u20ac\U0001F321";
    std::string utf8;
    for (const char32_t c : text) appendUtf8(utf8, c);
    EXPECT_EQ(utf8, "A\xC2\xB5\xE2\x82\xAC\xF0\x9F\x8C\xA1");
    EXPECT_EQ(decodeUtf8(utf8), text);
}

TEST(DecodeUtf8, RejectsMalformedInput) {
    for (const char* bad : {"\x80", "\xC3", "\xC3\x28", "\xC0\x80", "\xE0\x80\x80",
                            "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(decodeUtf8(bad)) << ::testing::PrintToString(std::string(bad));
    }
}

}  // namespace
}  // namespace Simulator
