// The Windows command-line quoting rules, as text.
//
// quoteCommandLine joins words into one command line that the Windows
// splitting rules (backslashes count only before a double quote) split back
// into exactly those words.
#pragma once

#include <string>
#include <vector>

std::string quoteCommandLine(const std::vector<std::string>& words);
