// The Desktop Entry that stands for a shell link outside Windows.
#pragma once

#include <string>

#include "shell_link.h"

// The entry's text: Type=Application; Name, the link file's name without its
// extension; Exec, the object path and the argument words; Path, Icon and
// Comment from the working directory, icon path and description, each left
// out when empty; and GenericName, Terminal=false, Categories and Keywords
// as the package's own entry has them. The icon index has no place in an
// entry and is dropped. The texts are UTF-8, as the entry is.
//
// The argument text is split into words by the Windows command-line rules
// (command_line_rules.h), as the program started from a Windows link would
// split it, and Exec
// lists the object path and those words each as one double-quoted argument,
// so the program receives the same words on both systems.
std::string desktopEntryText(const ShellLinkFields& fields);

// Whether the entry can hold `utf8` as the text `field`. Exec and Path
// (the object path, the argument text and the working directory) are of
// the format's string type, which takes no control character; the entry
// escapes tab, line feed and carriage return, and has no way to write the
// others (U+0001 to U+001F, U+007F). The other keys take any text.
bool desktopEntryCanHold(ShellLinkText ShellLinkFields::*field, const char* utf8);
