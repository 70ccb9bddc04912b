/*
 * Declares three Tcl command procedures: the first takes string arguments, as Tcl_CreateCommand
 * expects, the others Tcl_Obj values.
 */
#pragma once

#include <tcl.h>

int CryptSourceCmd(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
int CryptEncodeObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
int CryptDecodeObjCmd(ClientData clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
