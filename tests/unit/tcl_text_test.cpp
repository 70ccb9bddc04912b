// Tcl's internal text form: which bytes are in it, how other bytes are made
// into it, and how it is written as real UTF-8.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <tcl.h>

#include "text/tcl_text.h"
#include "tcl_reference.h"

namespace {

class TclText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }

    static std::string internal(const std::string& bytes) {
        Tcl_DString text;
        Tcl_DStringInit(&text);
        toInternalText(bytes.data(), bytes.size(), &text);
        std::string result(Tcl_DStringValue(&text), static_cast<std::size_t>(Tcl_DStringLength(&text)));
        Tcl_DStringFree(&text);
        return result;
    }
};

struct Case {
    std::string bytes;
    std::string internal;  // what toInternalText makes of them
};

// Text in the form passes unchanged; everything else is decoded as Tcl's
// utf-8 decoder does.
TEST_F(TclText, InternalTextStaysAndOtherBytesAreDecoded) {
    const Case cases[] = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"\xC0\x80", "\xC0\x80"},                                      // NUL in Tcl's form
        {"caf\xC3\xA9 \xE2\x80\x93", "caf\xC3\xA9 \xE2\x80\x93"},          // BMP characters
        {"\xED\xA0\xBC\xED\xBC\xA1", "\xED\xA0\xBC\xED\xBC\xA1"},          // a surrogate pair
        {"\xED\xA0\xBC", "\xED\xA0\xBC"},                                // a lone surrogate
        {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {"t \xF0\x9F\x8C\xA1 ok", "t \xED\xA0\xBC\xED\xBC\xA1 ok"},        // U+1F321 as its pair
        {"\x80", "\xC2\x80"},                                           // a stray continuation byte
        {"\xFF\xFE", "\xC3\xBF\xC3\xBE"},
        {"\xC3", "\xC3\x83"},                                           // a cut sequence
        {"\xE2\x80", "\xC3\xA2\xC2\x80"},
        {"\xC1\xBF", "\xC3\x81\xC2\xBF"},                               // overlong forms
        {"\xE0\x80\x80", "\xC3\xA0\xC2\x80\xC2\x80"},
        {"\xC0\x81", "\xC3\x80\xC2\x81"},
        {std::string("a\0b", 3), "a\xC0\x80" "b"},                     // a raw NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(internal(c.bytes), c.internal) << "bytes: " << ::testing::PrintToString(c.bytes);
        EXPECT_TRUE(isInternalText(c.internal.data(), c.internal.size()));
        EXPECT_EQ(isInternalText(c.bytes.data(), c.bytes.size()), c.bytes == c.internal)
            << ::testing::PrintToString(c.bytes);
    }
}

// Tcl's decoder would read on past a 4-byte sequence cut by the end of the
// bytes; what lies behind them must not change the text.
TEST_F(TclText, BytesBehindTheEndAreNeverRead) {
    const std::string cut = "a\xF0\x9F\x8C";
    for (const char* behind : {"\xA1", "\x00", "\x80\x80"}) {
        const std::string buffer = cut + behind;
        Tcl_DString text;
        Tcl_DStringInit(&text);
        toInternalText(buffer.data(), cut.size(), &text);
        EXPECT_EQ(std::string(Tcl_DStringValue(&text)), "a\xC3\xB0\xC2\x9F\xC2\x8C") << "behind: "
                                                                                   << ::testing::PrintToString(behind);
        Tcl_DStringFree(&text);
    }
}

// The check agrees with Tcl's own reading on random bytes drawn mostly from
// the lead and continuation bytes where the forms differ, and what comes out
// of toInternalText is always in the form.
TEST_F(TclText, CheckAgreesWithTclOnRandomBytes) {
    const unsigned char alphabet[] = {0x00, 0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                      0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFF};
    std::mt19937 random(1234);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(alphabet[random() % sizeof alphabet]);
        const bool inForm = isInternalText(bytes.data(), bytes.size());
        EXPECT_EQ(inForm, bytes.find('\0') == std::string::npos && tclRewritten(bytes) == bytes)
            << ::testing::PrintToString(bytes);
        const std::string made = internal(bytes);
        EXPECT_TRUE(isInternalText(made.data(), made.size())) << ::testing::PrintToString(bytes);
    }
}

TEST_F(TclText, Utf8HoldsEveryCharacterButNulAndLoneSurrogates) {
    const struct {
        std::string internal;
        bool converts;
        std::string utf8;
    } cases[] = {
        {"caf\xC3\xA9 \xE2\x80\x93", true, "caf\xC3\xA9 \xE2\x80\x93"},
        {"\xED\xA0\xBC\xED\xBC\xA1!", true, "\xF0\x9F\x8C\xA1!"},
        {"\xED\xAF\xBF\xED\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},  // U+10FFFF
        {"a\xC0\x80" "b", false, ""},
        {"\xED\xA0\xBC", false, ""},
        {"\xED\xBC\xA1\xED\xA0\xBC", false, ""},  // the halves the wrong way round
        {"\xF0\x9F\x8C\xA1", false, ""},          // not internal text at all
    };
    for (const auto& c : cases) {
        std::string utf8 = "untouched";
        EXPECT_EQ(internalTextToUtf8(c.internal.data(), c.internal.size(), &utf8), c.converts)
            << ::testing::PrintToString(c.internal);
        EXPECT_EQ(utf8, c.converts ? c.utf8 : "untouched");
    }
}

}  // namespace
