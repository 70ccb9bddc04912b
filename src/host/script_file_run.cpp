#include "script_file_run.h"

#include <tk.h>

#include "host_system.h"
#include "launch_mode.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"

bool startRunsScriptFile() {
    if (CryptSourceReadsTwins || LaunchMode.empty() || LaunchMode[0] == '-') return false;
    return !launchModeIs("installation") && !launchModeIs("auto");
}

void runScriptFile(Tcl_Interp* interp) {
    const char* encoding = nullptr;
    Tcl_Obj* path = Tcl_GetStartupScript(&encoding);
    if (Tcl_FSEvalFileEx(interp, path, encoding) != TCL_OK) {
        Tcl_AddErrorInfo(interp, "");
        showScriptFailure(interp, Tcl_GetVar2(interp, "errorInfo", nullptr, TCL_GLOBAL_ONLY));
        Tcl_Exit(1);
    }
    Tk_MainLoop();
    Tcl_Exit(0);
}
