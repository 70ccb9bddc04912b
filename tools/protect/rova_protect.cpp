// rova-protect: makes, reads and checks the protected ".tin" scripts that
// rova loads, under this build's key material.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include <tcl.h>

#include "encipher_command.h"
#include "file_arguments.h"
#include "protect/key_string.h"
#include "platform/platform.h"
#include "protect_tool.h"
#include "protected_check.h"
#include "sha256.h"

namespace {

const char Usage[] =
    "usage: rova-protect encipher [-o DIR] FILE...\n"
    "       rova-protect decipher FILE.tin\n"
    "       rova-protect verify FILE.tin...\n"
    "       rova-protect --version\n"
    "\n"
    "encipher  writes each script's protected twin (its root name + \".tin\"),\n"
    "          beside it or in DIR; an existing twin is replaced only once the\n"
    "          new one is complete and checked, and never through a link\n"
    "decipher  prints the script text of a protected file that verifies\n"
    "verify    checks that each protected file deciphers, under this build's\n"
    "          key material, to a complete script of UTF-8 text\n"
    "--version prints the version and the fingerprint of this build's key\n"
    "          material (a SHA-256 digest; the same for every build that reads\n"
    "          the same protected files)\n"
    "\n"
    "On Windows, a \"*\" or \"?\" in a FILE's last element stands for the files\n"
    "that match it.\n"
    "\n"
    "Exit status: 0 when everything asked was done and checked, 1 a file or\n"
    "standard output failed, 2 usage error.\n";

int decipherCommand(const CipherContext& cipher, int argc, char** argv) {
    if (argc != 3) {
        complain("decipher takes exactly one FILE.tin");
        return ExitUsage;
    }
    std::string text;
    const std::string problem = protectedFileProblem(cipher, argv[2], &text);
    if (!problem.empty()) {
        complain(std::string(argv[2]) + ": " + problem);
        return ExitFailed;
    }
    platformBinaryStandardOutput();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return ExitOk;
}

int verifyCommand(const CipherContext& cipher, int argc, char** argv) {
    if (argc < 3) {
        complain("verify needs at least one FILE.tin");
        return ExitUsage;
    }
    int status = ExitOk;
    for (int i = 2; i < argc; ++i) {
        std::string text;
        const std::string problem = protectedFileProblem(cipher, argv[i], &text);
        if (problem.empty()) {
            platformWriteText(stdout, printable(argv[i]) + ": ok\n");
        } else {
            complain(std::string(argv[i]) + ": " + problem);
            status = ExitFailed;
        }
    }
    return status;
}

int versionCommand(const CipherContext& cipher) {
    const std::string fingerprint = sha256Hex(cipher.keyBuffer(), KeyBufferSize);
    platformWriteText(stdout, "rova-protect " ROVA_VERSION "\nkey material fingerprint (SHA-256): " + fingerprint + "\n");
    return ExitOk;
}

int runCommand(const std::string& command, int argc, char** argv) {
    if (command == "--help" || command == "-h") {
        std::fputs(Usage, stdout);
        return ExitOk;
    }
    Tcl_FindExecutable(argv[0]);
    Tcl_Interp* interp = Tcl_CreateInterp();
    CipherContext cipher;
    keyCipherWithKeyString(cipher);
    if (command == "--version") return versionCommand(cipher);
    if (command == "encipher") return encipherCommand(interp, cipher, argc, argv);
    if (command == "decipher") return decipherCommand(cipher, argc, argv);
    if (command == "verify") return verifyCommand(cipher, argc, argv);
    complain("unknown command \"" + command + "\"; expected encipher, decipher or verify");
    std::fputs(Usage, stderr);
    return ExitUsage;
}

// Whether every byte written to standard output reached it.
bool standardOutputComplete() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        complain(std::string("standard output: cannot be written: ") + std::strerror(error));
        return false;
    }
    if (std::fclose(stdout) != 0) {
        const int error = errno;
        complain(std::string("standard output: cannot be closed: ") + std::strerror(error));
        return false;
    }
    return true;
}

// The commands that print what they were asked for, not only messages.
bool printsToStandardOutput(const std::string& command) {
    return command == "verify" || command == "decipher" || command == "--help" || command == "-h" ||
           command == "--version";
}

}  // namespace

void complain(const std::string& what) {
    platformWriteText(stderr, "rova-protect: " + printable(what) + "\n");
}

std::string printable(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F in UTF-8: C2 80 to C2 9F, terminal controls too.
        const bool c1 = c == 0xc2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
        if (c >= 0x20 && c != 0x7f && !c1) {
            shown += static_cast<char>(c);
            continue;
        }
        const unsigned char code = c1 ? static_cast<unsigned char>(text[++i]) : c;
        switch (code) {
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        default:
            shown += c1 ? "\\u00" : "\\x";
            shown += hex[code >> 4];
            shown += hex[code & 15];
        }
    }
    return shown;
}

std::string notRegularProblem(PlatformFileKind kind, const std::string& noun) {
    switch (kind) {
    case PlatformFileKind::Folder:
        return "is a folder, not a " + noun;
    case PlatformFileKind::Link:
        return "is a symbolic link, not a " + noun;
    case PlatformFileKind::Other:
        return "is a device, pipe or socket, not a " + noun;
    default:
        return "is not a " + noun;
    }
}

int protectMain(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    if (printsToStandardOutput(argv[1]) && !platformStandardOutputOpen()) {
        complain(std::string("standard output is closed, so ") + argv[1] + " has nowhere to print");
        return ExitFailed;
    }
    int status;
    try {
        bool unmatched = false;
        std::vector<std::string> words = withWildcardsExpanded(argc, argv, &unmatched);
        std::vector<char*> vector;
        for (std::string& word : words) vector.push_back(&word[0]);
        vector.push_back(nullptr);
        if (words.empty()) {
            status = ExitFailed;
        } else {
            status = runCommand(argv[1], static_cast<int>(words.size()), vector.data());
            if (unmatched && status == ExitOk) status = ExitFailed;
        }
    } catch (const std::bad_alloc&) {
        std::fputs("rova-protect: out of memory\n", stderr);
        status = ExitFailed;
    } catch (const std::exception& failure) {
        complain(failure.what());
        status = ExitFailed;
    }
    if (!standardOutputComplete()) status = ExitFailed;
    return status;
}
