// The report DeviceCommand sends, and how its words become bytes.
#pragma once

#include <cstddef>

#include "instrument/protocol.h"

// Report id 0, then the instrument's report: the command code and 63
// parameter bytes.
constexpr std::size_t CommandReportSize = 1 + InstrumentReportSize;

// Reads a decimal command code as "%d" does (leading blanks, a sign, digits,
// anything after ignored) and stores its low 8 bits. False when the word
// holds no number.
bool parseCommandCode(const char* word, unsigned char* code);

// Reads a parameter as "%2hhx" does: leading blanks, then at most two
// characters of which a sign may be one, hexadecimal digits in either case.
// The low 8 bits are the byte; a word that holds no number gives 0.
unsigned char parseParameterByte(const char* word);
