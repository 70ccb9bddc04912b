// The scanners of text that more than one subsystem reads (one UTF-8
// sequence, a decimal number as "%d" reads it) and the UTF-8 encoder.
#include <gtest/gtest.h>

#include <string>

#include "text/leading_integer.h"
#include "text/tcl_text.h"
#include "text/utf8.h"

namespace {

TEST(TextScan, Utf8SequenceIsReadWholeOrNotAtAll) {
    const struct {
        std::string bytes;
        std::size_t length;  // 0, with code 0: no sequence starts there
        std::uint32_t code;
    } cases[] = {
        {"A", 1, 0x41},
        {std::string(1, '\0'), 1, 0},
        {"\xC0\x80", 2, 0},           // Tcl's NUL
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\xA0\x80", 3, 0xD800},  // a surrogate, as Tcl writes one half
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC3\xA9tail", 2, 0xE9},    // what follows is not read
        {"\x80", 0, 0},               // a stray continuation byte
        {"\xC0\x81", 0, 0},           // overlong forms
        {"\xC1\xBF", 0, 0},
        {"\xE0\x9F\xBF", 0, 0},
        {"\xF0\x8F\xBF\xBF", 0, 0},
        {"\xF4\x90\x80\x80", 0, 0},   // above U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xF8\x88\x80\x80\x80", 0, 0},
        {"\xFF", 0, 0},
        {"\xC3(", 0, 0},              // no continuation byte
        {"\xE2\x82", 0, 0},           // cut by the end
        {"\xF0\x9F\x8C", 0, 0},
    };
    for (const auto& c : cases) {
        const Utf8Sequence sequence =
            scanUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(sequence.length, c.length) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(sequence.code, c.code) << ::testing::PrintToString(c.bytes);
    }
}

// The shortest form at each length's bounds, read back whole by the scanner.
TEST(TextScan, Utf8EncoderWritesTheShortestSequence) {
    const struct {
        std::uint32_t code;
        std::string bytes;
    } cases[] = {
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"},  // a surrogate, as Tcl writes one half
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        appendUtf8(out, c.code);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << c.code;
        const Utf8Sequence read = scanUtf8(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(read.length, c.bytes.size()) << std::hex << c.code;
        EXPECT_EQ(read.code, c.code) << std::hex << c.code;
    }
}

// Real UTF-8 has no surrogates; Tcl's NUL is taken, a NUL byte too.
TEST(TextScan, FirstInvalidUtf8IsTheOffsetOfTheFirstBadSequence) {
    const struct {
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"", std::string::npos},
        {"caf\xC3\xA9 \xF0\x9F\x8C\xA1", std::string::npos},
        {std::string("a\0\xC0\x80", 4), std::string::npos},
        {"ab\xED\xA0\xBC\xED\xBC\xA1", 2},
        {"abc\xC3", 3},
        {"\xE2\x82\xAC\x80", 3},
        {"\xC3\xA9\xF4\x90\x80\x80", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstInvalidUtf8(c.bytes.data(), c.bytes.size()), c.offset) << ::testing::PrintToString(c.bytes);
    }
}

TEST(TextScan, LeadingIntegerIsReadAsPercentDAndItsByteIsTheLow8Bits) {
    const struct {
        const char* word;
        bool found;
        bool negative;
        long magnitude;
        unsigned char low8;
    } cases[] = {
        {"73", true, false, 73, 73},
        {" \t\n\v\f\r200", true, false, 200, 200},
        {"-56", true, true, 56, 0xC8},
        {"+7x", true, false, 7, 7},
        {"300", true, false, 300, 0x2C},
        {"256", true, false, 256, 0},
        {"-1", true, true, 1, 0xFF},
        {"-0", true, true, 0, 0},
        {"0012", true, false, 12, 12},
        {"99999999999999999999", true, false, LeadingIntegerCap, 0xFF},  // 10^20 - 1
        {"", false, false, 0, 0},
        {"-", false, true, 0, 0},
        {"+ 5", false, false, 0, 0},
        {"x5", false, false, 0, 0},
        {"\xC2\xA0" "5", false, false, 0, 0},  // no-break space is no white space to "%d"
    };
    for (const auto& c : cases) {
        const LeadingInteger number = readLeadingInteger(c.word);
        EXPECT_EQ(number.found, c.found) << c.word;
        EXPECT_EQ(number.negative, c.negative) << c.word;
        EXPECT_EQ(number.magnitude, c.magnitude) << c.word;
        EXPECT_EQ(number.low8, c.low8) << c.word;
    }
}

}  // namespace
