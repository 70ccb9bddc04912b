#include "extension_table.h"

#include "host_commands.h"
#include "desktop/desktop_commands.h"
#include "instrument/instrument_commands.h"
#include "protect/protect_commands.h"

namespace {

// Each command's name as stored, named by its position (storedName1 and so
// on), never by the command: sanitizer builds keep the names of globals in
// the program.
#define ROVA_STORED_NAME(position, procedure, ...) const std::int32_t storedName##position[] = {__VA_ARGS__};
ROVA_EXTENSION_COMMANDS(ROVA_STORED_NAME, ROVA_STORED_NAME)
#undef ROVA_STORED_NAME

}  // namespace

#define ROVA_STRING_ENTRY(position, procedure, ...) {scrambledName(storedName##position), procedure, nullptr},
#define ROVA_OBJECT_ENTRY(position, procedure, ...) {scrambledName(storedName##position), nullptr, procedure},
const ExtensionEntry ExtensionTable[ExtensionCommandCount] = {
    ROVA_EXTENSION_COMMANDS(ROVA_STRING_ENTRY, ROVA_OBJECT_ENTRY)};
#undef ROVA_STRING_ENTRY
#undef ROVA_OBJECT_ENTRY

void registerExtensionCommands(Tcl_Interp* interp) {
    for (const ExtensionEntry& entry : ExtensionTable) {
        const char* name = unscrambleName(entry.name.values, entry.name.length);
        if (entry.stringProc != nullptr) {
            Tcl_CreateCommand(interp, name, entry.stringProc, nullptr, nullptr);
        } else {
            Tcl_CreateObjCommand(interp, name, entry.objectProc, nullptr, nullptr);
        }
    }
}
