// Answer of the commands whose handlers are not in this build yet.
#pragma once

#include <tcl.h>

inline int notAvailableYet(Tcl_Interp* interp, Tcl_Obj* const objv[]) {
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: not available yet", Tcl_GetString(objv[0])));
    Tcl_SetErrorCode(interp, "ROVA", "UNAVAILABLE", nullptr);
    return TCL_ERROR;
}
