#include "desktop_entry.h"

#include <filesystem>
#include <memory>

#include <tcl.h>

#include "platform/command_line_rules.h"

namespace {

// The escapes of a key file's string values. A space is escaped only at
// either end of the value, where readers would trim it.
std::string escapeValue(const std::string& value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            case ' ': escaped += (i == 0 || i + 1 == value.size()) ? "\\s" : " "; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// One argument of an Exec line, before the value escapes: always in double
// quotes, where a backslash must stand before ", `, $ and \; and % doubled,
// as Exec reads a single % as the start of a field code.
void appendExecArgument(std::string& exec, const char* word) {
    if (!exec.empty()) exec += ' ';
    exec += '"';
    for (const char* p = word; *p != '\0'; ++p) {
        if (*p == '"' || *p == '`' || *p == '$' || *p == '\\') exec += '\\';
        if (*p == '%') exec += '%';
        exec += *p;
    }
    exec += '"';
}

// The splitter hands its words over in one Tcl_Alloc block.
struct TclBlockRelease {
    void operator()(char** block) const { Tcl_Free(reinterpret_cast<char*>(block)); }
};

std::string execLine(const ShellLinkFields& fields) {
    std::string exec;
    appendExecArgument(exec, fields.objectPath);
    int count;
    char** words;
    splitCommandLine(fields.arguments, &count, &words);
    const std::unique_ptr<char*, TclBlockRelease> release(words);
    for (int i = 0; i < count; ++i) appendExecArgument(exec, words[i]);
    return exec;
}

void appendKey(std::string& text, const char* key, const std::string& value) {
    text += key;
    text += '=';
    text += escapeValue(value);
    text += '\n';
}

void appendKeyUnlessEmpty(std::string& text, const char* key, const char* value) {
    if (*value != '\0') appendKey(text, key, value);
}

}  // namespace

bool desktopEntryCanHold(ShellLinkText ShellLinkFields::*field, const char* utf8) {
    if (field != &ShellLinkFields::objectPath && field != &ShellLinkFields::arguments &&
        field != &ShellLinkFields::workingDirectory) {
        return true;
    }
    for (const char* p = utf8; *p != '\0'; ++p) {
        const char c = *p;
        const bool escaped = c == '\t' || c == '\n' || c == '\r';
        if (((c > '\0' && c < ' ') || c == '\x7F') && !escaped) return false;
    }
    return true;
}

std::string desktopEntryText(const ShellLinkFields& fields) {
    std::string text = "[Desktop Entry]\n";
    appendKey(text, "Type", "Application");
    appendKey(text, "Name", std::filesystem::path(fields.linkPath).stem().string());
    appendKey(text, "GenericName", "Instrument dashboard");
    appendKeyUnlessEmpty(text, "Comment", fields.description);
    // Always written: an application entry has nothing to start without it.
    appendKey(text, "Exec", execLine(fields));
    appendKeyUnlessEmpty(text, "Path", fields.workingDirectory);
    appendKeyUnlessEmpty(text, "Icon", fields.iconPath);
    // The keys of the package's own entry (packaging/rova.desktop), which an
    // entry of the same name in the user's folder hides: menus still file it
    // under the same categories and find it by the same words.
    appendKey(text, "Terminal", "false");
    appendKey(text, "Categories", "Science;DataVisualization;");
    appendKey(text, "Keywords", "instrument;measurement;HID;");
    return text;
}
