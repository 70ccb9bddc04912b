#include "closed_doors.h"

namespace {

// The console's interpreter is reached only through its `console eval`.
const char WithdrawSend[] =
    "if {[llength [info commands ::send]]} { rename ::send {} }\n"
    "if {[llength [info commands ::console]]} {\n"
    "    console eval {if {[llength [info commands ::send]]} { rename ::send {} }}\n"
    "}";

}  // namespace

void closeDoors(Tcl_Interp* interp) {
    Tcl_InterpState kept = Tcl_SaveInterpState(interp, TCL_OK);
    Tcl_EvalEx(interp, WithdrawSend, -1, TCL_EVAL_GLOBAL);
    Tcl_RestoreInterpState(interp, kept);
    Tcl_SetVar2Ex(interp, "tcl_interactive", nullptr, Tcl_NewIntObj(0), TCL_GLOBAL_ONLY);
}
