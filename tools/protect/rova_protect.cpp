// rova-protect: makes, reads and checks the protected ".tin" scripts that
// rova loads, under this build's key material.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tcl.h>

#include "host/key_string.h"
#include "platform/platform.h"
#include "protect/payload.h"
#include "protect/protected_name.h"
#include "protect/script_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char Usage[] =
    "usage: rova-protect encipher [-o DIR] FILE...\n"
    "       rova-protect decipher FILE.tin\n"
    "       rova-protect verify FILE.tin...\n"
    "\n"
    "encipher  writes each script's protected twin (its root name + \".tin\"),\n"
    "          beside it or in DIR; an existing twin is replaced only once the\n"
    "          new one is complete\n"
    "decipher  prints the script text of a protected file\n"
    "verify    checks that each protected file deciphers, under this build's\n"
    "          key material, to a complete script of UTF-8 text\n"
    "\n"
    "Exit status: 0 success, 1 a file failed, 2 usage error.\n";

void complain(const std::string& what) {
    std::fprintf(stderr, "rova-protect: %s\n", what.c_str());
}

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    *text = content.str();
    return !in.bad();
}

// Offset of the first byte that is not part of a well-formed UTF-8
// sequence (Tcl's two-byte form of NUL, C0 80, counts as well-formed).
std::size_t firstInvalidUtf8(const std::string& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        std::size_t length;
        std::uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return i;
        }
        if (i + length > size) return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        const bool tclNul = length == 2 && code == 0;
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if ((code < least[length] && !tclNul) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return std::string::npos;
}

// Why `text` could not be a loadable script, or empty when it can.
std::string scriptProblem(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        return "holds a NUL byte at offset " + std::to_string(text.find('\0')) +
               "; the loader stops there";
    }
    const std::size_t bad = firstInvalidUtf8(text);
    if (bad != std::string::npos) {
        return "is not UTF-8 text (invalid byte at offset " + std::to_string(bad) + ")";
    }
    if (!Tcl_CommandComplete(text.c_str())) return "is not a complete Tcl script";
    return "";
}

// The deciphered script of a protected file, or a reason in *problem.
bool decipherFile(const CipherContext& cipher, const std::string& path, std::string* text,
                  std::string* problem) {
    std::vector<unsigned char> buffer(ScriptBufferSize);
    const int length = readScriptFile(path.c_str(), buffer.data(), MaxPayloadLength, true);
    if (length == ScriptFileUnreadable) {
        *problem = fs::exists(path) ? "is empty or cannot be read" : "cannot be opened";
        return false;
    }
    if (length == ScriptFileNotRegular) {
        *problem = "is not a regular file";
        return false;
    }
    if (length == ScriptFileTooLarge) {
        *problem = "is damaged: its length field is negative or above " +
                   std::to_string(MaxPayloadLength) + " bytes";
        return false;
    }
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (!error && size < 4 + static_cast<std::uintmax_t>(length)) {
        *problem = "is truncated: " + std::to_string(size) + " bytes where the length field needs " +
                   std::to_string(4 + length);
        return false;
    }
    if (length == 0 || length % 8 != 0) {
        *problem = "is damaged: a payload of " + std::to_string(length) +
                   " bytes is not a whole number of cipher blocks";
        return false;
    }
    decipherPayload(cipher, buffer.data(), length);
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    const std::size_t end = std::strlen(begin);
    for (std::size_t i = end; i < static_cast<std::size_t>(length); ++i) {
        if (buffer[i] != 0) {
            *problem = "does not decipher to a script: damaged, or made under other key material";
            return false;
        }
    }
    text->assign(begin, end);
    return true;
}

// Writes the protected twin of `source` through a temporary file in the
// same folder, renamed over the old twin only once it reads back whole.
bool encipherFile(const CipherContext& cipher, const std::string& source,
                  const std::string& outputDir) {
    std::string text;
    if (!readWholeFile(source, &text)) {
        complain(source + ": cannot be read");
        return false;
    }
    const std::string problem = scriptProblem(text);
    if (!problem.empty()) {
        complain(source + ": " + problem);
        return false;
    }
    const std::vector<unsigned char> payload = encipherScript(cipher, text);
    if (payload.size() > static_cast<std::size_t>(MaxPayloadLength)) {
        complain(source + ": " + std::to_string(text.size()) +
                 " bytes is too long; a protected script holds at most " +
                 std::to_string(MaxPayloadLength - 7) + " bytes");
        return false;
    }
    std::string twin = protectedTwinName(source.c_str());
    if (!outputDir.empty()) twin = (fs::path(outputDir) / fs::path(twin).filename()).string();

    const std::string temporary = twin + ".part";
    const int length = static_cast<int>(payload.size());
    std::vector<unsigned char> check(payload.size() + 8);
    if (writeScriptFile(temporary.c_str(), payload.data(), length, true) != length ||
        readScriptFile(temporary.c_str(), check.data(), length, true) != length ||
        std::memcmp(check.data(), payload.data(), payload.size()) != 0 ||
        fs::file_size(temporary) != payload.size() + 4) {
        complain(twin + ": cannot be written completely");
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    fs::rename(temporary, twin, error);
    if (error) {
        complain(twin + ": cannot replace it: " + error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

int encipherCommand(const CipherContext& cipher, int argc, char** argv) {
    std::string outputDir;
    int first = 2;
    if (first < argc && std::strcmp(argv[first], "-o") == 0) {
        if (first + 1 >= argc) {
            complain("-o must be followed by a folder");
            return ExitUsage;
        }
        outputDir = argv[first + 1];
        first += 2;
        if (!fs::is_directory(outputDir)) {
            complain(outputDir + ": not a folder");
            return ExitFailed;
        }
    }
    if (first >= argc) {
        complain("encipher needs at least one FILE");
        return ExitUsage;
    }
    int status = ExitOk;
    for (int i = first; i < argc; ++i) {
        if (!encipherFile(cipher, argv[i], outputDir)) status = ExitFailed;
    }
    return status;
}

int decipherCommand(const CipherContext& cipher, int argc, char** argv) {
    if (argc != 3) {
        complain("decipher takes exactly one FILE.tin");
        return ExitUsage;
    }
    std::string text, problem;
    if (!decipherFile(cipher, argv[2], &text, &problem)) {
        complain(std::string(argv[2]) + ": " + problem);
        return ExitFailed;
    }
    platformBinaryStandardOutput();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? ExitOk : ExitFailed;
}

int verifyCommand(const CipherContext& cipher, int argc, char** argv) {
    if (argc < 3) {
        complain("verify needs at least one FILE.tin");
        return ExitUsage;
    }
    int status = ExitOk;
    for (int i = 2; i < argc; ++i) {
        std::string text, problem;
        if (decipherFile(cipher, argv[i], &text, &problem)) problem = scriptProblem(text);
        if (problem.empty()) {
            std::printf("%s: ok\n", argv[i]);
        } else {
            complain(std::string(argv[i]) + ": " + problem);
            status = ExitFailed;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(Usage, stdout);
        return ExitOk;
    }
    Tcl_FindExecutable(argv[0]);
    CipherContext cipher;
    keyCipherWithKeyString(cipher);

    int status;
    if (command == "encipher") {
        status = encipherCommand(cipher, argc, argv);
    } else if (command == "decipher") {
        status = decipherCommand(cipher, argc, argv);
    } else if (command == "verify") {
        status = verifyCommand(cipher, argc, argv);
    } else {
        complain("unknown command \"" + command + "\"; expected encipher, decipher or verify");
        std::fputs(Usage, stderr);
        status = ExitUsage;
    }
    std::fflush(stdout);
    return status;
}
