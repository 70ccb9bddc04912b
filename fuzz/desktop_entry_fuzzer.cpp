// desktopEntryText, the Desktop Entry that CreateLink writes outside Windows,
// from any link fields.
//
// The input's words are the link path, object path, description, working
// directory, icon path and argument text (missing ones empty, each cut to
// the 199 bytes a field holds). The entry is read back with GLib and
// compared field by field (desktop_entry_check.h).
#include <cstring>
#include <string>
#include <vector>

#include "desktop_entry_check.h"
#include "fuzz_support.h"
#include "desktop/desktop_entry.h"

namespace {

void setText(ShellLinkText& text, const std::vector<std::string>& words, std::size_t index) {
    const std::string word = index < words.size() ? words[index] : "";
    const std::size_t length = word.size() < ShellLinkTextCapacity - 1 ? word.size() : ShellLinkTextCapacity - 1;
    std::memcpy(text, word.data(), length);
    text[length] = '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hostInterpreter();  // Tcl's subsystems, for the splitter's allocation
    const std::vector<std::string> words = inputWords(data, size);
    ShellLinkFields fields = {};
    setText(fields.linkPath, words, 0);
    setText(fields.objectPath, words, 1);
    setText(fields.description, words, 2);
    setText(fields.workingDirectory, words, 3);
    setText(fields.iconPath, words, 4);
    setText(fields.arguments, words, 5);
    fields.iconIndex = static_cast<long>(words.size());
    checkDesktopEntry(desktopEntryText(fields), fields);
    return 0;
}
