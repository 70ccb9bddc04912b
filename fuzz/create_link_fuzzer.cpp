// CreateLink called with any words through a real interpreter, in a scratch
// folder that the target makes its working directory.
//
// The input's words follow the command's name; in the link path (the first)
// every "/" becomes "_", so that the link can only be written into the
// scratch folder. Invariants: TCL_OK or TCL_ERROR, and the one the words call
// for (options by unique prefix, each with its value, -icon with an index
// Tcl reads as an integer, values below 200 bytes that Tcl writes as real
// UTF-8: no NUL, no half of a surrogate pair; in the object path, working
// directory and arguments, which a Desktop Entry's Exec and Path hold, no
// control character but tab, line feed and carriage return); after an error nothing
// was written and nothing printed; after TCL_OK "created link OBJECTPATH" was
// printed and the folder holds the link alone, an executable file (no
// temporary left beside it), whose Desktop Entry reads back as the fields
// given, in UTF-8 (desktop_entry_check.h). Where the link path names no file the
// folder can hold ("", ".", ".."), nothing is left at all.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop_entry_check.h"
#include "fuzz_support.h"
#include "tcl_reference.h"

namespace {

const char* const Options[] = {"-objectPath", "-description", "-workingDirectory", "-icon", "-arguments"};
enum { ObjectPath, Description, WorkingDirectory, Icon, Arguments };

struct Scratch {
    std::string base;    // the scratch folder
    std::string folder;  // base/links, the working directory, where links go
    std::FILE* output;   // standard output's file, base/stdout
};

// Where the scratch folder is, for removing it at exit: plain storage, as
// the strings of Scratch may be gone by then.
char scratchBase[4096];

// At exit the scratch folder goes, with whatever the last input left.
void removeScratch() {
    const std::string base = scratchBase;
    const std::string links = base + "/links";
    if (DIR* dir = opendir(links.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") unlink((links + "/" + name).c_str());
        }
        closedir(dir);
    }
    rmdir(links.c_str());
    unlink((base + "/stdout").c_str());
    rmdir(base.c_str());
}

const Scratch& scratch() {
    static const Scratch made = [] {
        const char* base = std::getenv("ROVA_FUZZ_SCRATCH");
        std::string pattern = std::string(base != nullptr ? base : "/dev/shm") + "/rova-fuzz-link-XXXXXX";
        FUZZ_CHECK(mkdtemp(&pattern[0]) != nullptr, "cannot make %s", pattern.c_str());
        const std::string links = pattern + "/links";
        FUZZ_CHECK(mkdir(links.c_str(), 0700) == 0 && chdir(links.c_str()) == 0, "cannot enter %s", links.c_str());
        std::FILE* output = std::freopen((pattern + "/stdout").c_str(), "w+", stdout);
        FUZZ_CHECK(output != nullptr, "cannot send stdout to the scratch folder");
        std::snprintf(scratchBase, sizeof scratchBase, "%s", pattern.c_str());
        std::atexit(removeScratch);
        return Scratch{pattern, links, output};
    }();
    return made;
}

std::vector<std::string> entries() {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    FUZZ_CHECK(dir != nullptr, "cannot list the scratch folder");
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

std::string printed() {
    std::FILE* out = scratch().output;
    std::fflush(out);
    std::string text;
    std::rewind(out);
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0) text.append(chunk, got);
    std::rewind(out);
    FUZZ_CHECK(ftruncate(fileno(out), 0) == 0, "cannot empty stdout");
    return text;
}

// Which option a word names: its index, or -1 when it names none or more
// than one (a word is taken when it begins one option's name).
int optionOf(const std::string& word) {
    int found = -1;
    for (int i = 0; i < 5; ++i) {
        const std::string name = Options[i];
        if (word == name) return i;
        if (!word.empty() && name.compare(0, word.size(), word) == 0) {
            if (found >= 0) return -1;
            found = i;
        }
    }
    return found;
}

bool isLong(const std::string& word) {
    Tcl_Obj* obj = Tcl_NewStringObj(word.data(), static_cast<int>(word.size()));
    Tcl_IncrRefCount(obj);
    long value;
    const bool ok = Tcl_GetLongFromObj(nullptr, obj, &value) == TCL_OK;
    Tcl_DecrRefCount(obj);
    return ok;
}

// The fields the words give, or false when CreateLink must refuse them.
bool expectedFields(const std::vector<std::string>& words, ShellLinkFields* fields) {
    *fields = {};
    // At most 199 bytes in Tcl's form, and real UTF-8 once Tcl writes it so:
    // no NUL, no half of a surrogate pair (which GLib, as UTF-8, refuses).
    auto put = [](ShellLinkText& text, const std::string& value) {
        if (value.size() > ShellLinkTextLimit) return false;
        const std::string utf8 = tclEncodedUtf8(value);
        if (!g_utf8_validate(utf8.data(), static_cast<gssize>(utf8.size()), nullptr)) return false;
        std::memcpy(text, utf8.c_str(), utf8.size() + 1);
        return true;
    };
    // Exec and Path are of the entry's string type: no control character,
    // but for the three it escapes.
    auto putCommandText = [&put](ShellLinkText& text, const std::string& value) {
        for (const char c : value) {
            if ((c > '\0' && c < ' ' && c != '\t' && c != '\n' && c != '\r') || c == '\x7F') return false;
        }
        return put(text, value);
    };
    if (words.size() < 2 || !put(fields->linkPath, words[1])) return false;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const int option = optionOf(words[i]);
        if (option < 0 || i + 1 == words.size()) return false;
        const std::string& value = words[++i];
        switch (option) {
            case ObjectPath: if (!putCommandText(fields->objectPath, value)) return false; break;
            case Description: if (!put(fields->description, value)) return false; break;
            case WorkingDirectory: if (!putCommandText(fields->workingDirectory, value)) return false; break;
            case Arguments: if (!putCommandText(fields->arguments, value)) return false; break;
            case Icon:
                if (!put(fields->iconPath, value) || i + 1 == words.size() || !isLong(words[++i])) return false;
                break;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tcl_Interp* interp = hostInterpreter();
    scratch();
    std::vector<std::string> words = inputWords(data, size);
    if (!words.empty()) {
        for (char& c : words[0]) {
            if (c == '/') c = '_';
        }
    }
    words.insert(words.begin(), "CreateLink");

    ShellLinkFields fields;
    const bool valid = expectedFields(words, &fields);
    const int status = callWords(interp, words);
    const std::string result = resultOf(interp);
    const std::string output = printed();
    const std::vector<std::string> left = entries();
    std::string content;
    mode_t mode = 0;
    if (left.size() == 1) {
        struct stat info;
        if (stat(left[0].c_str(), &info) == 0) mode = info.st_mode;
        std::FILE* file = std::fopen(left[0].c_str(), "rb");
        if (file != nullptr) {
            char chunk[4096];
            std::size_t got;
            while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, got);
            std::fclose(file);
        }
    }
    for (const std::string& name : left) unlink(name.c_str());

    FUZZ_CHECK(status == (valid ? TCL_OK : TCL_ERROR), "status %d: %s", status, result.c_str());
    if (!valid) {
        FUZZ_CHECK(!result.empty(), "an error without a message");
        FUZZ_CHECK(left.empty() && output.empty(), "a refused call left %zu files and printed \"%s\"", left.size(),
                   output.c_str());
        return 0;
    }
    FUZZ_CHECK(result.empty(), "a result \"%s\"", result.c_str());
    FUZZ_CHECK(output == "created link " + std::string(fields.objectPath) + "\n", "printed \"%s\"", output.c_str());
    const std::string link = fields.linkPath;
    if (link.empty() || link == "." || link == "..") {
        FUZZ_CHECK(left.empty(), "%zu files left for the link path \"%s\"", left.size(), link.c_str());
        return 0;
    }
    FUZZ_CHECK(left.size() == 1 && left[0] == link, "%zu files left, the first \"%s\", for the link \"%s\"",
               left.size(), left.empty() ? "" : left[0].c_str(), link.c_str());
    FUZZ_CHECK(S_ISREG(mode) && (mode & 07777) == 0755, "the link's mode is %o", static_cast<unsigned>(mode));
    checkDesktopEntry(content, fields);
    return 0;
}
