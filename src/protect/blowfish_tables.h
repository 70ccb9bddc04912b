#pragma once

#include <cstdint>

// Blowfish's initial P-array and S-boxes (the hexadecimal digits of pi).
extern const std::uint32_t BlowfishInitialP[18];
extern const std::uint32_t BlowfishInitialS[4][256];
