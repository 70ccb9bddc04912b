#include "command_report.h"

#include "text/leading_integer.h"

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

unsigned char parseParameterByte(const char* word) {
    word = skipSpace(word);
    int width = 2;
    bool negative = false;
    if (*word == '+' || *word == '-') {
        negative = *word++ == '-';
        --width;
    }
    unsigned value = 0;
    for (; width > 0 && hexDigit(*word) >= 0; --width, ++word) value = value * 16 + unsigned(hexDigit(*word));
    return static_cast<unsigned char>(negative ? (256 - value) & 0xFF : value);
}
