// A decimal number at the start of a word, read as sscanf's "%d" reads one:
// leading white space, an optional sign, digits; whatever follows the digits
// is ignored. CryptDecode reads its count and bytes so, and DeviceCommand
// its code; the byte of a number is its low 8 bits.
#pragma once

// Above every number a command takes; a longer number reads as this, so
// that no number of digits overflows.
constexpr long LeadingIntegerCap = 1000000000L;

struct LeadingInteger {
    bool found;          // whether there were digits
    bool negative;
    long magnitude;      // at most LeadingIntegerCap
    unsigned char low8;  // the number modulo 256, i.e. its low 8 bits
};

LeadingInteger readLeadingInteger(const char* word);

// The first character of `word` that is no white space, as sscanf skips it
// before a number: the C locale's, whatever locale is set.
const char* skipSpace(const char* word);
