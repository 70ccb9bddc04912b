// splitCommandLine, the Windows command-line splitter, on any text.
//
// Invariants: at most 1 + (number of blank runs) words; argv[argc] is null,
// and the block has room for two pointers even without a word;
// every word, its NUL included, lies in the text area of the one block,
// after the pointer slots and before the block's end; the words are written
// in order without overlapping; and quoting the words with
// quoteCommandLine and splitting that again gives the same words.
//
// Tcl_Alloc is defined here, over malloc, so that the block has exactly the
// size asked for: AddressSanitizer then sees any byte written past it, and
// the invariants can compare against that size. (Tcl's own allocator carves
// small blocks out of larger ones, where no overrun would show.) This target
// calls nothing else of Tcl.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tcl.h>

#include "fuzz_support.h"
#include "platform/command_line_rules.h"

namespace {

char* lastBlock = nullptr;
std::size_t lastBlockSize = 0;
int allocations = 0;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Maximal runs of spaces and tabs anywhere in the line.
int blankRuns(const std::string& line) {
    int runs = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (isBlank(line[i]) && (i == 0 || !isBlank(line[i - 1]))) ++runs;
    }
    return runs;
}

struct Split {
    int argc;
    char** argv;
    char* block;
    std::size_t blockSize;
};

Split split(const std::string& line) {
    allocations = 0;
    Split result = {-1, nullptr, nullptr, 0};
    splitCommandLine(line.c_str(), &result.argc, &result.argv);
    FUZZ_CHECK(allocations == 1, "%d allocations for one split", allocations);
    result.block = lastBlock;
    result.blockSize = lastBlockSize;
    return result;
}

std::vector<std::string> checkedWords(const std::string& line) {
    const Split s = split(line);
    FUZZ_CHECK(reinterpret_cast<char*>(s.argv) == s.block, "argv is not the block's start");
    FUZZ_CHECK(s.argc >= 0 && s.argc <= 1 + blankRuns(line), "argc %d for %d blank runs", s.argc,
               blankRuns(line));
    const std::size_t slots = static_cast<std::size_t>(s.argc) + 1;
    FUZZ_CHECK(slots * sizeof(char*) <= s.blockSize, "%zu slots in a block of %zu bytes", slots,
               s.blockSize);
    FUZZ_CHECK(s.argv[s.argc] == nullptr, "argv[%d] is not null", s.argc);
    // The host's entry writes the program path into argv[0] and relies on
    // argv[1] when the line holds no word.
    FUZZ_CHECK(s.blockSize >= 2 * sizeof(char*), "a block of %zu bytes has no two pointer slots",
               s.blockSize);
    FUZZ_CHECK(s.argc > 0 || s.argv[1] == nullptr, "no word, but argv[1] is not null");
    // The words follow every pointer slot the block was made with, so the
    // first word starts at or after slot argc + 1.
    const char* textStart = s.block + slots * sizeof(char*);
    const char* blockEnd = s.block + s.blockSize;
    const char* previousEnd = textStart;
    std::vector<std::string> words;
    for (int i = 0; i < s.argc; ++i) {
        const char* word = s.argv[i];
        FUZZ_CHECK(word >= previousEnd && word < blockEnd, "word %d at offset %td of a %zu-byte block",
                   i, word - s.block, s.blockSize);
        const void* nul = std::memchr(word, '\0', static_cast<std::size_t>(blockEnd - word));
        FUZZ_CHECK(nul != nullptr, "word %d has no NUL inside the block", i);
        previousEnd = static_cast<const char*>(nul) + 1;
        words.emplace_back(word);
    }
    std::size_t textBytes = 0;
    for (const std::string& word : words) textBytes += word.size() + 1;
    FUZZ_CHECK(textBytes <= line.size() + 1, "%zu bytes of words from a line of %zu", textBytes,
               line.size());
    std::free(s.block);
    return words;
}

}  // namespace

extern "C" char* Tcl_Alloc(unsigned int size) {
    ++allocations;
    lastBlock = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    lastBlockSize = size;
    return lastBlock;
}

extern "C" void Tcl_Free(char* block) {
    std::free(block);
}

extern "C" char* Tcl_Realloc(char* block, unsigned int size) {
    return static_cast<char*>(std::realloc(block, size));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A command line is a C string: it ends at the first NUL.
    const std::string line(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> words = checkedWords(line);
    const std::string quoted = quoteCommandLine(words);
    const std::vector<std::string> again = checkedWords(quoted);
    FUZZ_CHECK(again == words, "quoting %zu words and splitting gave %zu: %s", words.size(),
               again.size(), quoted.c_str());
    return 0;
}
