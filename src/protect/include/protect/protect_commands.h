#pragma once

#include <tcl.h>

// Whether this program's CryptSource reads protected ".tin" twins (rova)
// or the plain scripts themselves (rova-plain, the development host).
extern const bool CryptSourceReadsTwins;

int CryptSourceCmd(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
int CryptEncodeObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
int CryptDecodeObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
