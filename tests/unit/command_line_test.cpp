// The Windows command-line splitter, by its rules, in bytes and in UTF-16
// units, and by round trips through the quoting that the POSIX stand-in uses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <tcl.h>

#include "platform/command_line_rules.h"

namespace {

template <typename Char>
std::vector<std::basic_string<Char>> split(const std::basic_string<Char>& line) {
    int argc = -1;
    Char** argv = nullptr;
    splitCommandLine(line.c_str(), &argc, &argv);
    std::vector<std::basic_string<Char>> words(argv, argv + argc);
    EXPECT_EQ(argv[argc], nullptr) << "the vector must end with a null";
    // The host keeps its vector for the run; here each one is given back, so
    // that the leak check of the sanitizer build sees no leak of the tests.
    Tcl_Free(reinterpret_cast<char*>(argv));
    return words;
}

// Each byte as the unit of the same value.
std::wstring widened(const std::string& bytes) {
    std::wstring units;
    for (char c : bytes) units += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return units;
}

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

const SplitCase ruleCases[] = {
        {"rova", {"rova"}},
        {"rova installation", {"rova", "installation"}},
        {"rova AUTO extra", {"rova", "AUTO", "extra"}},
        {"\"C:\\Program Files\\Tools\\rova.exe\" auto", {"C:\\Program Files\\Tools\\rova.exe", "auto"}},
        {"rova \"\"", {"rova", ""}},
        {"rova \"\" \"\"", {"rova", "", ""}},
        {"   rova   a  ", {"rova", "a"}},
        {"rova\ta\t\tb", {"rova", "a", "b"}},
        {"rova a\nb\r", {"rova", "a\nb\r"}},
        {"rova a\\\\b", {"rova", "a\\\\b"}},              // backslashes before a letter stay
        {"rova a\\\"b", {"rova", "a\"b"}},                // \" is a literal quote
        {"rova a\\\\\"b c\"", {"rova", "a\\b c"}},        // \\" is one backslash, quoting opens
        {"rova a\\\\\\\"b", {"rova", "a\\\"b"}},          // \\\" : one backslash and a quote
        {"rova \"a\"\"b\" c", {"rova", "a\"b", "c"}},     // "" inside quotes: one quote
        {"rova \"a b\"c", {"rova", "a bc"}},
        {"rova \"never closed  x", {"rova", "never closed  x"}},
        {"rova a\\", {"rova", "a\\"}},
        {"rova \"a\\\\\" b", {"rova", "a\\", "b"}},
        {"rova \xe4\xf6 \"\xc3\xa9 x\"", {"rova", "\xe4\xf6", "\xc3\xa9 x"}},
};

TEST(SplitCommandLine, FollowsTheWindowsRules) {
    for (const SplitCase& c : ruleCases) {
        EXPECT_EQ(split(std::string(c.line)), c.words) << "line: " << c.line;
    }
}

TEST(SplitCommandLine, FollowsTheSameRulesInUtf16Units) {
    for (const SplitCase& c : ruleCases) {
        std::vector<std::wstring> words;
        for (const std::string& word : c.words) words.push_back(widened(word));
        EXPECT_EQ(split(widened(c.line)), words) << "line: " << c.line;
    }
}

// In cp932 and cp936 these characters end in the byte 0x5C, a backslash to
// a splitter of bytes: before the closing quote it would take the quote
// for a literal one. As UTF-16 units they are single characters.
TEST(SplitCommandLine, CharactersWithBackslashTrailBytesStayWhole) {
    const std::wstring line = L"rova.exe auto \"a \u8868\" \"\u30bd\u30d5\u30c8\\\\\" x \u80fd\\\u5341";
    EXPECT_EQ(split(line), (std::vector<std::wstring>{L"rova.exe", L"auto", L"a \u8868", L"\u30bd\u30d5\u30c8\\",
                                                      L"x", L"\u80fd\\\u5341"}));
}

TEST(SplitCommandLine, EmptyLineGivesNoWordsAndTwoNullSlots) {
    for (const char* line : {"", "   ", "\t \t"}) {
        int argc = -1;
        char** argv = nullptr;
        splitCommandLine(line, &argc, &argv);
        EXPECT_EQ(argc, 0);
        EXPECT_EQ(argv[0], nullptr);
        EXPECT_EQ(argv[1], nullptr) << "the entry puts the program path into slot 0";
        Tcl_Free(reinterpret_cast<char*>(argv));
    }
}

TEST(SplitCommandLine, ThousandCharacterWordIsKeptWhole) {
    const std::string word(1000, 'x');
    EXPECT_EQ(split("rova " + word), (std::vector<std::string>{"rova", word}));
}

// Words made of the characters that matter to the rules.
std::vector<std::string> randomWords(std::mt19937& random) {
    static const char alphabet[] = {' ', '\t', '"', '\\', 'a', 'b', '\n', '\xe9', '\x01'};
    std::uniform_int_distribution<int> wordCount(1, 6), wordLength(0, 8),
        pick(0, sizeof alphabet - 1);
    std::vector<std::string> words(static_cast<std::size_t>(wordCount(random)));
    words[0] = "rova";
    for (std::size_t i = 1; i < words.size(); ++i) {
        for (int n = wordLength(random); n > 0; --n) words[i] += alphabet[pick(random)];
    }
    return words;
}

TEST(SplitCommandLine, GivesBackWhatQuotingJoined) {
    std::mt19937 random(20261220);
    for (int round = 0; round < 20000; ++round) {
        const std::vector<std::string> words = randomWords(random);
        const std::string line = quoteCommandLine(words);
        ASSERT_EQ(split(line), words) << "line: " << line;
    }
}

}  // namespace
