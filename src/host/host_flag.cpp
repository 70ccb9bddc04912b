#include "host_commands.h"

/*
 *----------------------------------------------------------------------
 *
 * HostFlagCmd --
 *
 *	Answers the constant "1", whatever the arguments, so that scripts can
 *	tell that they run inside the host.
 *
 * Results:
 *	Always TCL_OK with the result "1".
 *
 * Side effects:
 *	None.
 *
 *----------------------------------------------------------------------
 */

int HostFlagCmd(ClientData,          /* Not used. */
                Tcl_Interp* interp,  /* Current interpreter. */
                int,                 /* Number of arguments: not read. */
                const char*[])       /* Argument strings: not read. */
{
    Tcl_SetResult(interp, const_cast<char*>("1"), TCL_STATIC);
    return TCL_OK;
}
