#!/usr/bin/env python3
"""Writes the Blowfish initial tables: the hexadecimal digits of the fractional
part of pi, taken as 18 + 4 * 256 big-endian 32-bit words (P-array first, then
the four S-boxes). Usage: gen-blowfish-tables.py > src/protect/blowfish_tables.cpp
"""

WORDS = 18 + 4 * 256
HEX_DIGITS = WORDS * 8
GUARD = 16  # extra digits so that rounding never reaches the last one used


def arctan_inverse(x, one):
    """arctan(1/x) scaled by `one`, by its Taylor series."""
    total = term = one // x
    n, sign, x2 = 1, 1, x * x
    while term:
        term //= x2
        n += 2
        sign = -sign
        total += sign * (term // n)
    return total


def pi_fraction_words():
    one = 1 << (4 * (HEX_DIGITS + GUARD))
    pi = 16 * arctan_inverse(5, one) - 4 * arctan_inverse(239, one)  # Machin
    fraction = (pi - 3 * one) >> (4 * GUARD)
    digits = format(fraction, "0%dx" % HEX_DIGITS)[:HEX_DIGITS]
    return [int(digits[i:i + 8], 16) for i in range(0, HEX_DIGITS, 8)]


def table(name, words):
    lines = ["const std::uint32_t %s[%d] = {" % (name, len(words))]
    for i in range(0, len(words), 6):
        lines.append("    " + ", ".join("0x%08x" % w for w in words[i:i + 6]) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    words = pi_fraction_words()
    print("// Blowfish initial tables: the hexadecimal digits of the fractional part of pi.")
    print("// Written by tools/gen-blowfish-tables.py; do not edit by hand.")
    print('#include "protect/blowfish_tables.h"\n')
    print(table("BlowfishInitialP", words[:18]) + "\n")
    print("const std::uint32_t BlowfishInitialS[4][256] = {")
    for k in range(4):
        box = words[18 + 256 * k:18 + 256 * (k + 1)]
        print("    {")
        for i in range(0, 256, 6):
            print("        " + ", ".join("0x%08x" % w for w in box[i:i + 6]) + ",")
        print("    },")
    print("};")


if __name__ == "__main__":
    main()
