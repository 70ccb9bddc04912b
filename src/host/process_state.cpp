#include "process_state.h"

bool ShowConsole = true;
std::vector<std::string> ProgramArguments;
