#include "host/not_available.h"
#include "protect/protect_commands.h"

int CryptEncodeObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}

int CryptDecodeObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}
