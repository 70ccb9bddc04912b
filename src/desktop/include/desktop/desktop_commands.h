#pragma once

#include <tcl.h>

int CreateLinkObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
