// Shell links outside Windows: a Desktop Entry (desktop_entry.h) stands for one.
#include "shell_link.h"

#include <string>

#include "desktop_entry.h"
#include "platform/platform.h"

// The entry is made executable, as desktops ask of launchers they are to trust.
bool saveShellLink(const ShellLinkFields& fields) {
    try {
        platformReplaceFile(fields.linkPath, desktopEntryText(fields), 0755);
    } catch (...) {
        // Out of memory: no entry, as when the file cannot be written.
    }
    return true;
}

ShellLinkTextSize shellLinkTextSize(const char*, std::size_t length) {
    return {length, "bytes"};
}

bool shellLinkCanHold(ShellLinkText ShellLinkFields::*field, const char* utf8) {
    return desktopEntryCanHold(field, utf8);
}
