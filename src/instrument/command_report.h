// The report DeviceCommand sends, and how its parameter words become bytes
// (its code word is read as "%d" reads it: text/leading_integer.h).
#pragma once

#include <cstddef>

#include "instrument/protocol.h"

// Report id 0, then the instrument's report: the command code and 63
// parameter bytes.
constexpr std::size_t CommandReportSize = 1 + InstrumentReportSize;

// Reads a parameter as "%2hhx" does: leading blanks, then at most two
// characters of which a sign may be one, hexadecimal digits in either case.
// The low 8 bits are the byte; a word that holds no number gives 0.
unsigned char parseParameterByte(const char* word);
