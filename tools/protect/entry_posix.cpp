// rova-protect's entry on POSIX systems: the arguments as the system gives them.
#include "protect_tool.h"

int main(int argc, char** argv) {
    return protectMain(argc, argv);
}
