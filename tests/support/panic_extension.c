/* A Tcl extension for tests: its command "panic format ?arg?" calls
 * Tcl_Panic, so a test can see how the host ends on a fatal error. */
#include <tcl.h>

static int PanicObjCmd(ClientData clientData, Tcl_Interp *interp, int objc,
                       Tcl_Obj *const objv[]) {
    (void)clientData;
    if (objc != 3) {
        Tcl_WrongNumArgs(interp, 1, objv, "text number");
        return TCL_ERROR;
    }
    int number;
    if (Tcl_GetIntFromObj(interp, objv[2], &number) != TCL_OK) return TCL_ERROR;
    Tcl_Panic("%s %d", Tcl_GetString(objv[1]), number);
    return TCL_OK;
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int Panic_Init(Tcl_Interp *interp) {
    Tcl_CreateObjCommand(interp, "panic", PanicObjCmd, NULL, NULL);
    return TCL_OK;
}
