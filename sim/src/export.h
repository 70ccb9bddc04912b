#pragma once

// The simulator stands in for hidapi at run time (LD_PRELOAD on Linux, a
// hidapi.dll beside the executable on Windows). Only hidapi's own functions may
// be visible from the library; everything else is compiled with hidden
// visibility, so each exported definition carries this macro.
#if defined(_WIN32)
#define ROVA_SIM_EXPORT __declspec(dllexport)
#else
#define ROVA_SIM_EXPORT __attribute__((visibility("default")))
#endif
