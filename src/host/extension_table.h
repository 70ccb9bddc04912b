// The host's own Tcl commands, in registration order. The build writes
// their count and rows (extension_commands.h) from extension_table.json.
#pragma once

#include <tcl.h>

#include "extension_commands.h"
#include "protect/scrambled_name.h"

struct ExtensionEntry {
    ScrambledName name;
    Tcl_CmdProc* stringProc;     // registered with Tcl_CreateCommand, or
    Tcl_ObjCmdProc* objectProc;  // with Tcl_CreateObjCommand
};

extern const ExtensionEntry ExtensionTable[ExtensionCommandCount];

// Registers every command of the table under its unscrambled name, with null
// client data and no delete procedure. The names stay allocated for the run.
void registerExtensionCommands(Tcl_Interp* interp);
