// Writes a benchmark script ending with "after idle exit" to standard output:
// the largest a protected script can hold, or as many bytes as the argument
// says. scripts/bench protects it for rova and gives it to wish as it is.
#include <cstdlib>
#include <iostream>

#include "sample_script.h"

int main(int argc, char** argv) {
    const std::size_t length = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : LargestScriptLength;
    std::cout << sampleScript(length, "after idle exit\n");
    return std::cout ? 0 : 1;
}
