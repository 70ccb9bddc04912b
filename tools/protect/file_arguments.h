// The tool's file arguments as the user meant them: on Windows, where no
// shell expands wildcards, rova-protect expands them itself.
#pragma once

#include <string>
#include <vector>

// The words of the command line (argv[0] .. argv[argc - 1]) with each file
// argument replaced by the files it names (platformExpandWildcards): every
// word after the command word except `-o DIR` at the start of encipher's.
// A pattern that names no file is complained of, left out, and sets
// *unmatched; when no file is left to work on, the result is empty.
std::vector<std::string> withWildcardsExpanded(int argc, char** argv, bool* unmatched);
