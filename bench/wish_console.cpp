// wish with Tk's console: Tk's main routine as /usr/bin/wish runs it, with the
// console channels and window that rova's start-up adds. The start-up
// benchmark takes the difference from wish as the console's cost.
#include <tcl.h>
#include <tk.h>

namespace {

int appInitWithConsole(Tcl_Interp* interp) {
    if (Tcl_Init(interp) == TCL_ERROR || Tk_Init(interp) == TCL_ERROR) return TCL_ERROR;
    Tcl_StaticPackage(interp, "Tk", Tk_Init, Tk_SafeInit);
    return Tk_CreateConsoleWindow(interp);
}

}  // namespace

int main(int argc, char** argv) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tk_InitConsoleChannels(interp);
    Tk_MainEx(argc, argv, appInitWithConsole, interp);
    return 0;
}
