// CryptEncode and CryptDecode, called with any words through a real
// interpreter that holds the host's commands.
//
// The input's first character chooses: "e" calls CryptEncode with the
// words of the rest, "d" CryptDecode; anything else takes the rest whole as
// one text and encodes it. Invariants: every call ends with TCL_OK or
// TCL_ERROR, and the one these words call for, with the documented message
// and error code; an encoding is the padded count and then that many
// numbers from -128 to 127, each followed by one space, and decodes to the
// text and its padding; a decoding is the bytes the words stand for,
// deciphered, up to the first NUL, as Tcl's utf-8 decoder reads them; every
// result is text in Tcl's internal form.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tcl_reference.h"
#include "protect/process_state.h"

namespace {

constexpr int MaxTextLength = 2559;
constexpr int MaxCount = 2560;

std::string errorCode(Tcl_Interp* interp) {
    Tcl_Obj* options = Tcl_GetReturnOptions(interp, TCL_ERROR);
    Tcl_IncrRefCount(options);
    Tcl_Obj* key = Tcl_NewStringObj("-errorcode", -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* value = nullptr;
    Tcl_DictObjGet(nullptr, options, key, &value);
    std::string code = value != nullptr ? Tcl_GetString(value) : "";
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(options);
    return code;
}

void expectError(Tcl_Interp* interp, int status, const std::string& message, const char* code) {
    FUZZ_CHECK(status == TCL_ERROR, "status %d where the error \"%s\" was due", status, message.c_str());
    FUZZ_CHECK(resultOf(interp) == message, "message \"%s\", expected \"%s\"", resultOf(interp).c_str(),
               message.c_str());
    if (code != nullptr) {
        FUZZ_CHECK(errorCode(interp) == code, "error code \"%s\", expected \"%s\"",
                   errorCode(interp).c_str(), code);
    }
}

// The numbers of an encoding, or a failed invariant when it is not one.
std::vector<int> parseEncoding(const std::string& text) {
    std::vector<int> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        if (text[j] == '-') ++j;
        const std::size_t digitsStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        FUZZ_CHECK(j > digitsStart && j - digitsStart <= 4 && j < text.size() && text[j] == ' ',
                   "no number and space at offset %zu of the encoding \"%s\"", i, text.c_str());
        FUZZ_CHECK(text[digitsStart] != '0' || j == digitsStart + 1, "a number with a leading zero");
        numbers.push_back(std::stoi(text.substr(i, j - i)));
        i = j + 1;
    }
    return numbers;
}

void checkDecode(Tcl_Interp* interp, const std::vector<std::string>& words) {
    const int status = callWords(interp, words);
    FUZZ_CHECK(status == TCL_OK || status == TCL_ERROR, "status %d", status);
    if (words.size() < 2) {
        expectError(interp, status, "wrong # args: should be \"CryptDecode count ?byte ...?\"", nullptr);
        return;
    }
    const LeadingNumber count = leadingNumber(words[1]);
    if (!count.found) {
        expectError(interp, status, "CryptDecode: expected a byte count but got \"" + words[1] + "\"",
                    "ROVA CRYPT BADCOUNT");
        return;
    }
    if (!inRange(count, MaxCount)) {
        expectError(interp, status,
                    "CryptDecode: byte count \"" + words[1] + "\" is out of range (0 to 2560)",
                    "ROVA CRYPT COUNTRANGE");
        return;
    }
    const int n = count.digits.empty() ? 0 : std::stoi(count.digits);
    const int given = static_cast<int>(words.size()) - 2;
    if (given < n) {
        expectError(interp, status,
                    "CryptDecode: count " + std::to_string(n) + " needs " + std::to_string(n) +
                        " byte values but got " + std::to_string(given),
                    "ROVA CRYPT MISSING");
        return;
    }
    std::vector<unsigned char> bytes((static_cast<std::size_t>(n) + 7) / 8 * 8, 0);
    for (int i = 0; i < n; ++i) {
        const LeadingNumber value = leadingNumber(words[2 + static_cast<std::size_t>(i)]);
        if (!value.found) {
            expectError(interp, status,
                        "CryptDecode: expected an integer for byte " + std::to_string(i + 1) + " of " +
                            std::to_string(n) + " but got \"" + words[2 + static_cast<std::size_t>(i)] + "\"",
                        "ROVA CRYPT BADBYTE");
            return;
        }
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(value.low8);
    }
    FUZZ_CHECK(status == TCL_OK, "status %d for a well-formed decoding: %s", status, resultOf(interp).c_str());
    ProcessCipher.cipherBuffer(CipherDirection::Decipher, bytes.data(), static_cast<int>(bytes.size()));
    const std::string plain = n == 0 ? std::string()
                                     : std::string(reinterpret_cast<const char*>(bytes.data()),
                                                   strnlen(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::size_t>(n)));
    // Bytes that are no text in Tcl's form come back as Tcl reads them from UTF-8.
    const std::string expected = tclDecodedUtf8(plain);
    FUZZ_CHECK(resultOf(interp) == expected, "decoded %zu bytes where %zu were due", resultOf(interp).size(),
               expected.size());
}

void checkEncode(Tcl_Interp* interp, const std::vector<std::string>& words) {
    const int status = callWords(interp, words);
    FUZZ_CHECK(status == TCL_OK || status == TCL_ERROR, "status %d", status);
    if (words.size() != 2) {
        expectError(interp, status, "wrong # args: should be \"CryptEncode text\"", nullptr);
        return;
    }
    const std::string& text = words[1];
    const int length = static_cast<int>(text.size());
    if (length > MaxTextLength) {
        expectError(interp, status,
                    "CryptEncode: text of " + std::to_string(length) + " bytes is too long (at most 2559)",
                    "ROVA CRYPT TOOLONG");
        return;
    }
    FUZZ_CHECK(status == TCL_OK, "status %d for a text of %d bytes: %s", status, length,
               resultOf(interp).c_str());
    const std::string encoding = resultOf(interp);
    const std::vector<int> numbers = parseEncoding(encoding);
    const int count = length + 8 - length % 8;
    FUZZ_CHECK(!numbers.empty() && numbers[0] == count, "count %d for %d bytes",
               numbers.empty() ? -1 : numbers[0], length);
    FUZZ_CHECK(static_cast<int>(numbers.size()) == count + 1, "%zu numbers for the count %d", numbers.size(),
               count);
    std::vector<unsigned char> expected(static_cast<std::size_t>(count), ' ');
    std::memcpy(expected.data(), text.data(), text.size());
    ProcessCipher.cipherBuffer(CipherDirection::Encipher, expected.data(), count);
    for (int i = 0; i < count; ++i) {
        const int value = numbers[static_cast<std::size_t>(i) + 1];
        FUZZ_CHECK(value >= -128 && value <= 127, "byte value %d out of range", value);
        FUZZ_CHECK(static_cast<unsigned char>(value) == expected[static_cast<std::size_t>(i)],
                   "byte %d enciphered as %d", i, value);
    }

    // Back again, where the count is one CryptDecode takes.
    if (count > MaxCount) return;
    std::vector<std::string> decode = {"CryptDecode"};
    for (int number : numbers) decode.push_back(std::to_string(number));
    const int back = callWords(interp, decode);
    const std::string padded = text + std::string(static_cast<std::size_t>(count - length), ' ');
    FUZZ_CHECK(back == TCL_OK && resultOf(interp) == padded, "decoding the encoding of %d bytes gave %d: %s",
               length, back, resultOf(interp).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Tcl_Interp* interp = hostInterpreter();
    std::vector<std::string> words;
    if (data[0] == 'e' || data[0] == 'd') {
        words = inputWords(data + 1, size - 1);
        words.insert(words.begin(), data[0] == 'e' ? "CryptEncode" : "CryptDecode");
    } else {
        const std::string text = tclText(data + 1, size - 1);
        words = {"CryptEncode", text};
    }
    if (words[0] == "CryptEncode") {
        checkEncode(interp, words);
    } else {
        checkDecode(interp, words);
    }
    return 0;
}
