// A Desktop Entry read back with GLib, as desktops read it, and compared with
// the link fields it was written from.
#pragma once

#include <string>

#include "desktop/shell_link.h"

// Fails an invariant unless `text` loads as a key file whose [Desktop Entry]
// group holds exactly Type=Application, Name (the link file's name without
// its extension), Exec and, when not empty, Comment, Path and Icon; and,
// when every field is UTF-8 (GLib reads no other strings), each value is
// the field's text (but for what the format cannot keep: readBack) and Exec, parsed as desktops parse it, is the object path
// and the words the Windows rules split the argument text into.
void checkDesktopEntry(const std::string& text, const ShellLinkFields& fields);
