// readScriptFile and decipherPayload on any file, as CryptSource and
// rova-protect use them.
//
// The input's first byte picks the form (protected or plain) and, with the
// second, the capacity; the rest is the file. Invariants: the result is -1,
// -2 or a byte count within the capacity, and exactly the one the file's
// form calls for; the bytes placed are the file's (0xFF past its end); not
// one byte of the buffer past them is touched, nor a canary past the
// capacity; deciphering changes only the payload's whole blocks (a partial
// last block is completed with zeros), and enciphering the whole blocks
// again gives back the bytes read. The script text CryptSource would
// evaluate (the bytes up to the first NUL) is Tcl text: the bytes as Tcl's
// utf-8 decoder reads them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tcl_reference.h"
#include "protect/key_string.h"
#include "text/tcl_text.h"
#include "protect/payload.h"
#include "protect/script_file.h"

namespace {

void checkScriptText(const unsigned char* bytes, std::size_t count) {
    const std::string raw(reinterpret_cast<const char*>(bytes),
                          strnlen(reinterpret_cast<const char*>(bytes), count));
    Tcl_DString text;
    Tcl_DStringInit(&text);
    toInternalText(raw.data(), raw.size(), &text);
    const std::string made(Tcl_DStringValue(&text), static_cast<std::size_t>(Tcl_DStringLength(&text)));
    Tcl_DStringFree(&text);
    checkTclText(made, "the script text");
    FUZZ_CHECK(made == tclDecodedUtf8(raw), "a script of %zu bytes is not made into what Tcl reads from UTF-8",
               raw.size());
}

constexpr unsigned char Untouched = 0xA5;
constexpr std::size_t Canary = 32;

// The scratch file's name for removing it at exit, in plain storage: the
// string of scratchPath may be gone by then.
char scratchName[4096];

void removeScratch() {
    unlink(scratchName);
}

const std::string& scratchPath() {
    static const std::string path = [] {
        const char* base = std::getenv("ROVA_FUZZ_SCRATCH");
        std::string name = std::string(base != nullptr ? base : "/dev/shm") + "/rova-fuzz-script-XXXXXX";
        const int fd = mkstemp(&name[0]);
        FUZZ_CHECK(fd >= 0, "cannot make a scratch file %s", name.c_str());
        close(fd);
        std::snprintf(scratchName, sizeof scratchName, "%s", name.c_str());
        std::atexit(removeScratch);
        return name;
    }();
    return path;
}

const CipherContext& cipher() {
    static CipherContext* context = [] {
        auto* made = new CipherContext;
        keyCipherWithKeyString(*made);
        return made;
    }();
    return *context;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr, "cannot write the scratch file");
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// What the file's form calls for: -1, -2 or the byte count.
int expectedResult(const std::uint8_t* file, std::size_t size, int capacity, bool isProtected) {
    if (!isProtected) return static_cast<int>(size < static_cast<std::size_t>(capacity) ? size : capacity);
    if (size == 0) return ScriptFileUnreadable;
    std::uint32_t field = 0;
    for (std::size_t i = 0; i < 4; ++i) field = field << 8 | (i < size ? file[i] : 0xFF);
    const auto length = static_cast<std::int32_t>(field);
    if (length == -1) return ScriptFileUnreadable;
    if (length < 0 || length > capacity) return ScriptFileTooLarge;
    return length;
}

// Offset of the first byte from `from` on that is not Untouched, or
// buffer.size(). Compared a chunk at a time: CryptSource's capacity is half a
// megabyte, and a loop over each byte would slow the fuzzer a hundredfold.
std::size_t firstTouched(const std::vector<unsigned char>& buffer, std::size_t from) {
    static const std::vector<unsigned char> pattern(4096, Untouched);
    for (std::size_t at = from; at < buffer.size(); at += pattern.size()) {
        const std::size_t length = std::min(pattern.size(), buffer.size() - at);
        if (std::memcmp(buffer.data() + at, pattern.data(), length) == 0) continue;
        for (std::size_t i = at;; ++i) {
            if (buffer[i] != Untouched) return i;
        }
    }
    return buffer.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    hostInterpreter();  // Tcl's encodings, for the script text
    const bool isProtected = (data[0] & 0x80) == 0;
    // Mostly small capacities, so that length fields reach them; sometimes
    // CryptSource's own.
    int capacity = ((data[0] & 0x3F) << 8 | data[1]);
    if ((data[0] & 0x40) != 0) capacity = MaxPayloadLength;
    const std::uint8_t* file = data + 2;
    const std::size_t fileSize = size - 2;
    writeFile(scratchPath(), file, fileSize);

    // Room for CryptSource's use: the NUL after the payload and the block
    // that deciphering completes, then the canary.
    const std::size_t room = (static_cast<std::size_t>(capacity) + 8) / 8 * 8;
    // CryptSource's half megabyte is kept from run to run: a fresh one each
    // time would be mapped and unmapped by the sanitizer's allocator.
    static std::vector<unsigned char> largest;
    std::vector<unsigned char> small;
    std::vector<unsigned char>& buffer = capacity == MaxPayloadLength ? largest : small;
    buffer.assign(room + Canary, Untouched);
    const int result = readScriptFile(scratchPath().c_str(), buffer.data(), capacity,
                                    isProtected ? ScriptForm::Protected : ScriptForm::Plain);

    const int expected = expectedResult(file, fileSize, capacity, isProtected);
    FUZZ_CHECK(result == expected, "%s file of %zu bytes, capacity %d: %d, expected %d",
               isProtected ? "protected" : "plain", fileSize, capacity, result, expected);
    const std::size_t placed = result > 0 ? static_cast<std::size_t>(result) : 0;
    const std::size_t offset = isProtected ? 4 : 0;
    std::vector<unsigned char> fileBytes(placed, 0xFF);
    if (placed > 0 && offset < fileSize) {
        std::memcpy(fileBytes.data(), file + offset, std::min(placed, fileSize - offset));
    }
    FUZZ_CHECK(placed == 0 || std::memcmp(buffer.data(), fileBytes.data(), placed) == 0,
               "the %zu bytes placed are not the file's (0xFF past its end)", placed);
    const std::size_t written = firstTouched(buffer, placed);
    FUZZ_CHECK(written == buffer.size(), "byte %zu past the %zu placed was written", written, placed);
    if (result <= 0) return 0;
    if (!isProtected) {
        checkScriptText(buffer.data(), placed);
        return 0;
    }

    const std::vector<unsigned char> read(buffer.begin(), buffer.begin() + result);
    decipherPayload(cipher(), buffer.data(), result);
    const std::size_t blocks = (placed + 7) / 8 * 8;
    const std::size_t deciphered = firstTouched(buffer, blocks);
    FUZZ_CHECK(deciphered == buffer.size(), "deciphering %zu bytes wrote byte %zu", placed, deciphered);
    std::vector<unsigned char> again(buffer.begin(), buffer.begin() + blocks);
    cipher().cipherBuffer(CipherDirection::Encipher, again.data(), static_cast<int>(blocks));
    const std::size_t whole = placed / 8 * 8;
    FUZZ_CHECK(std::memcmp(again.data(), read.data(), whole) == 0,
               "enciphering the deciphered blocks does not give the payload back");
    if (whole < placed) {
        // The partial block was deciphered as if completed with zeros.
        std::vector<unsigned char> last(8, 0);
        std::memcpy(last.data(), read.data() + whole, placed - whole);
        FUZZ_CHECK(std::memcmp(again.data() + whole, last.data(), 8) == 0,
                   "the last partial block was not completed with zeros");
    }
    checkScriptText(buffer.data(), placed);
    return 0;
}
