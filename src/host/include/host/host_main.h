#pragma once

// Prepares the process, splits the command line and hands the process to
// Tk's main routine. Returns only if Tk's main routine does.
int hostMain();
