#include "host/not_available.h"
#include "instrument/instrument_commands.h"

int DeviceListObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}

int DeviceConnectObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}

int DeviceCommandObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}
