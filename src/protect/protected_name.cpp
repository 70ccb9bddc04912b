#include "protect/protected_name.h"

bool protectedTwinName(Tcl_Interp* interp, const char* path, std::string* name) {
    Tcl_Obj* words[3] = {Tcl_NewStringObj("::file", -1), Tcl_NewStringObj("rootname", -1),
                         Tcl_NewStringObj(path, -1)};
    for (Tcl_Obj* word : words) Tcl_IncrRefCount(word);
    const int status = Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);
    for (Tcl_Obj* word : words) Tcl_DecrRefCount(word);
    if (status != TCL_OK) return false;
    *name = std::string(Tcl_GetStringResult(interp)) + ".tin";
    Tcl_ResetResult(interp);
    return true;
}
