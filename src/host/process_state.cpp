#include "process_state.h"

bool ShowConsole = true;
bool RunsScriptFile = false;
std::vector<std::string> ProgramArguments;
