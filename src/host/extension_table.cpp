#include "extension_table.h"

#include <initializer_list>

#include "host_commands.h"
#include "desktop/desktop_commands.h"
#include "instrument/instrument_commands.h"
#include "protect/protect_commands.h"

namespace {

// Each command's name as stored, in a member named after its procedure
// (CryptSourceCmdName and so on). Members, not globals of their own: an
// instrumented build keeps every global's name in the program, which would
// put the procedures' names back beside the scrambled ones.
struct StoredNames {
#define ROVA_STORED_NAME(procedure, ...) std::int32_t procedure##Name[std::initializer_list<int>{__VA_ARGS__}.size()];
    ROVA_EXTENSION_COMMANDS(ROVA_STORED_NAME, ROVA_STORED_NAME)
#undef ROVA_STORED_NAME
};

#define ROVA_STORED_VALUES(procedure, ...) {__VA_ARGS__},
constexpr StoredNames Stored = {ROVA_EXTENSION_COMMANDS(ROVA_STORED_VALUES, ROVA_STORED_VALUES)};
#undef ROVA_STORED_VALUES

}  // namespace

#define ROVA_STRING_ENTRY(procedure, ...) {scrambledName(Stored.procedure##Name), procedure, nullptr},
#define ROVA_OBJECT_ENTRY(procedure, ...) {scrambledName(Stored.procedure##Name), nullptr, procedure},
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
