/* The Windows deps' first check under Wine: Tcl finds its library and
 * modules from the deployed layout and has zlib; with the argument "tk",
 * Tk starts and maps a window. Prints label=result lines. */
#include <stdio.h>
#include <string.h>
#include <tcl.h>
#include <tk.h>

static int eval(Tcl_Interp *interp, const char *script, const char *label) {
    if (Tcl_Eval(interp, script) != TCL_OK) {
        printf("%s failed: %s\n", label, Tcl_GetStringResult(interp));
        return 0;
    }
    printf("%s=%s\n", label, Tcl_GetStringResult(interp));
    return 1;
}

int main(int argc, char **argv) {
    Tcl_FindExecutable(argv[0]);
    Tcl_Interp *interp = Tcl_CreateInterp();
    if (Tcl_Init(interp) != TCL_OK) {
        printf("Tcl_Init failed: %s\n", Tcl_GetStringResult(interp));
        return 1;
    }
    if (!eval(interp, "expr 6*7", "expr") || !eval(interp, "info library", "tcl_library") ||
        !eval(interp, "package require msgcat", "msgcat") ||
        !eval(interp, "zlib decompress [zlib compress rova]", "zlib"))
        return 1;
    if (argc > 1 && strcmp(argv[1], "tk") == 0) {
        if (Tk_Init(interp) != TCL_OK) {
            printf("Tk_Init failed: %s\n", Tcl_GetStringResult(interp));
            return 1;
        }
        if (!eval(interp, "label .l -text probe; pack .l; update;"
                          " list [tk windowingsystem] [winfo ismapped .] $tk_library", "tk"))
            return 1;
    }
    fflush(stdout);
    return 0;
}
