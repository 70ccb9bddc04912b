// Process entry of the Windows GUI program. Its parameters are not needed:
// the host reads the command line itself.
#include <windows.h>

#include "host/host_main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return hostMain();
}
