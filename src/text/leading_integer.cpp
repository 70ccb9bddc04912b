#include "text/leading_integer.h"

const char* skipSpace(const char* word) {
    while (*word == ' ' || *word == '\t' || *word == '\n' || *word == '\v' || *word == '\f' || *word == '\r') ++word;
    return word;
}

LeadingInteger readLeadingInteger(const char* word) {
    LeadingInteger number = {false, false, 0, 0};
    word = skipSpace(word);
    if (*word == '+' || *word == '-') number.negative = *word++ == '-';
    // Only the low 8 bits count for the byte, so it is kept modulo 256.
    unsigned low = 0;
    for (; *word >= '0' && *word <= '9'; ++word) {
        const int digit = *word - '0';
        number.found = true;
        number.magnitude = number.magnitude >= LeadingIntegerCap / 10 ? LeadingIntegerCap
                                                                      : number.magnitude * 10 + digit;
        low = (low * 10 + static_cast<unsigned>(digit)) & 0xFF;
    }
    number.low8 = static_cast<unsigned char>(number.negative ? (256 - low) & 0xFF : low);
    return number;
}
