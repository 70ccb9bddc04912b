#include "extension_table.h"

#include "host_commands.h"
#include "desktop/desktop_commands.h"
#include "instrument/instrument_commands.h"
#include "protect/protect_commands.h"

namespace {

// Each command's name as stored, named after its procedure
// (CryptSourceCmdName and so on).
#define ROVA_STORED_NAME(procedure, ...) const std::int32_t procedure##Name[] = {__VA_ARGS__};
ROVA_EXTENSION_COMMANDS(ROVA_STORED_NAME, ROVA_STORED_NAME)
#undef ROVA_STORED_NAME

}  // namespace

#define ROVA_STRING_ENTRY(procedure, ...) {scrambledName(procedure##Name), procedure, nullptr},
#define ROVA_OBJECT_ENTRY(procedure, ...) {scrambledName(procedure##Name), nullptr, procedure},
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
