#pragma once

#include <tcl.h>

int HostFlagCmd(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
