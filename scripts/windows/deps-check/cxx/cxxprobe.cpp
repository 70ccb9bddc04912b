// Tcl, hidapi and a std::thread in one program of the cross C++ compiler.
#include <hidapi/hidapi.h>
#include <tcl.h>
#include <cstdio>
#include <string>
#include <thread>

int main() {
    Tcl_Interp *interp = Tcl_CreateInterp();
    std::string tcl = Tcl_Eval(interp, "expr 6*7") == TCL_OK ? Tcl_GetStringResult(interp) : "error";
    std::string thread = "no";
    std::thread worker([&] { thread = "ok"; });
    worker.join();
    std::printf("tcl=%s hidapi=%s thread=%s\n", tcl.c_str(), hid_version_str(), thread.c_str());
    return 0;
}
