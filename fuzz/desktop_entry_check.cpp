#include "desktop_entry_check.h"

#include <filesystem>
#include <set>
#include <vector>

#include <glib.h>
#include <tcl.h>

#include "fuzz_support.h"
#include "platform/command_line_rules.h"

namespace {

const char Group[] = "Desktop Entry";

std::string valueOf(GKeyFile* file, const char* key) {
    GError* error = nullptr;
    gchar* value = g_key_file_get_string(file, Group, key, &error);
    FUZZ_CHECK(value != nullptr, "%s cannot be read: %s", key, error != nullptr ? error->message : "?");
    std::string text = value;
    g_free(value);
    return text;
}

// The words an Exec value starts the program with: split as a shell splits
// (every argument is written in double quotes), then each %% made one %.
// No other field code may stand in a word.
std::vector<std::string> execWords(const std::string& exec) {
    gint count = 0;
    gchar** argv = nullptr;
    GError* error = nullptr;
    FUZZ_CHECK(g_shell_parse_argv(exec.c_str(), &count, &argv, &error), "Exec does not parse: %s: %s",
               error != nullptr ? error->message : "?", exec.c_str());
    std::vector<std::string> words;
    for (gint i = 0; i < count; ++i) {
        std::string word;
        for (const char* p = argv[i]; *p != '\0'; ++p) {
            if (*p == '%') {
                FUZZ_CHECK(p[1] == '%', "a field code %%%c in Exec word %d: %s", p[1], i, exec.c_str());
                ++p;
            }
            word += *p;
        }
        words.push_back(word);
    }
    g_strfreev(argv);
    return words;
}

std::vector<std::string> windowsWords(const char* text) {
    int count;
    char** argv;
    splitCommandLine(text, &count, &argv);
    std::vector<std::string> words(argv, argv + count);
    Tcl_Free(reinterpret_cast<char*>(argv));
    return words;
}

// What a key file reader reads of a value the writer was given as `field`.
// Readers drop white space (space, tab, form feed, CR) at the start of a
// value; the writer escapes a space there, and tabs and CRs everywhere, but
// the format has no escape for a form feed. So a value that begins with a
// form feed loses it and the raw spaces and form feeds after it (a space
// that ends the value is escaped, and kept).
std::string readBack(const std::string& field) {
    if (field.empty() || field[0] != '\f') return field;
    std::size_t start = 0;
    while (start < field.size() && (field[start] == '\f' || (field[start] == ' ' && start + 1 < field.size()))) {
        ++start;
    }
    return field.substr(start);
}

bool allUtf8(const ShellLinkFields& fields) {
    for (const char* text : {fields.linkPath, fields.objectPath, fields.description, fields.workingDirectory,
                             fields.iconPath, fields.arguments}) {
        if (!g_utf8_validate(text, -1, nullptr)) return false;
    }
    return true;
}

}  // namespace

void checkDesktopEntry(const std::string& text, const ShellLinkFields& fields) {
    GKeyFile* file = g_key_file_new();
    GError* error = nullptr;
    FUZZ_CHECK(g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_NONE, &error),
               "the entry does not load: %s\n%s", error != nullptr ? error->message : "?", text.c_str());
    gchar* start = g_key_file_get_start_group(file);
    FUZZ_CHECK(start != nullptr && std::string(start) == Group, "the first group is not [%s]", Group);
    g_free(start);
    gsize groups = 0;
    g_strfreev(g_key_file_get_groups(file, &groups));
    FUZZ_CHECK(groups == 1, "%zu groups", static_cast<std::size_t>(groups));

    std::set<std::string> keys;
    gsize keyCount = 0;
    gchar** names = g_key_file_get_keys(file, Group, &keyCount, nullptr);
    for (gsize i = 0; i < keyCount; ++i) keys.insert(names[i]);
    g_strfreev(names);
    // The package's own entry's keys come in every entry.
    std::set<std::string> expected = {"Type", "Name", "Exec", "GenericName", "Terminal", "Categories", "Keywords"};
    if (fields.description[0] != '\0') expected.insert("Comment");
    if (fields.workingDirectory[0] != '\0') expected.insert("Path");
    if (fields.iconPath[0] != '\0') expected.insert("Icon");
    FUZZ_CHECK(keys == expected && keyCount == expected.size(), "%zu keys, not the %zu expected",
               static_cast<std::size_t>(keyCount), expected.size());

    if (allUtf8(fields)) {
        FUZZ_CHECK(valueOf(file, "Type") == "Application" && valueOf(file, "Terminal") == "false",
                   "Type is not Application, or Terminal not false");
        const std::string name = readBack(std::filesystem::path(fields.linkPath).stem().string());
        FUZZ_CHECK(valueOf(file, "Name") == name, "Name \"%s\", the link's name \"%s\"", valueOf(file, "Name").c_str(),
                   name.c_str());
        const std::pair<const char*, const char*> texts[] = {
            {"Comment", fields.description}, {"Path", fields.workingDirectory}, {"Icon", fields.iconPath}};
        for (const auto& [key, field] : texts) {
            if (field[0] == '\0') continue;
            FUZZ_CHECK(valueOf(file, key) == readBack(field), "%s reads \"%s\", the field is \"%s\"", key,
                       valueOf(file, key).c_str(), field);
        }
        std::vector<std::string> words = windowsWords(fields.arguments);
        words.insert(words.begin(), fields.objectPath);
        const std::vector<std::string> exec = execWords(valueOf(file, "Exec"));
        FUZZ_CHECK(exec == words, "Exec starts %zu words, the link %zu: %s", exec.size(), words.size(),
                   valueOf(file, "Exec").c_str());
    }
    g_key_file_free(file);
}
