#include "command_report.h"

namespace {

// White space as sscanf skips it.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseCommandCode(const char* word, unsigned char* code) {
    while (isWhiteSpace(*word)) ++word;
    bool negative = false;
    if (*word == '+' || *word == '-') negative = *word++ == '-';
    if (*word < '0' || *word > '9') return false;
    // Only the low 8 bits count, so the value is kept modulo 256 and no
    // number of digits can overflow it.
    unsigned value = 0;
    for (; *word >= '0' && *word <= '9'; ++word) value = (value * 10 + unsigned(*word - '0')) & 0xFF;
    *code = static_cast<unsigned char>(negative ? (256 - value) & 0xFF : value);
    return true;
}

unsigned char parseParameterByte(const char* word) {
    while (isWhiteSpace(*word)) ++word;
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
