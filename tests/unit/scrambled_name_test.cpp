#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <tcl.h>

#include "protect/scrambled_name.h"

namespace {

std::string unscrambled(const std::int32_t* values, std::int32_t length) {
    char* text = unscrambleName(values, length);
    std::string result(text);
    Tcl_Free(text);
    return result;
}

TEST(UnscrambleName, SubtractsEachIndexAndKeepsTheLowByte) {
    // "Ab~" stored as code + index; 0x17F - 2 = 0x17D keeps 0x7D.
    const std::int32_t stored[] = {'A', 'b' + 1, 0x17D + 2, 0, 3};
    const ScrambledName name = scrambledName(stored);
    EXPECT_EQ(name.length, 3);
    EXPECT_EQ(unscrambled(name.values, name.length), "Ab\x7d");
}

TEST(UnscrambleName, CountZeroIsTheEmptyText) {
    const std::int32_t stored[] = {0, 0};
    EXPECT_EQ(unscrambled(stored, 0), "");
}

}  // namespace
