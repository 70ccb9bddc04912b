#include "desktop/desktop_commands.h"
#include "host/not_available.h"

int CreateLinkObjCmd(ClientData, Tcl_Interp* interp, int, Tcl_Obj* const objv[]) {
    return notAvailableYet(interp, objv);
}
