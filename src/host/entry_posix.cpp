// Process entry on POSIX systems: records the arguments, then starts the host.
#include "host/host_main.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    platformRecordArguments(argc, argv);
    return hostMain();
}
