// Process entry of the Windows GUI program, the wide one as Tk's own wish
// has it. Its parameters are not needed: the host reads the command line
// itself (GetCommandLineW).
#include <windows.h>

#include "host/host_main.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return hostMain();
}
