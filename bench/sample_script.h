// Script text for the benchmarks: Tcl like the dashboard's own scripts.
#pragma once

#include <cstddef>
#include <string>

// The most text a protected script can hold: the largest payload below
// CryptSource's limit that is whole cipher blocks, so no padding is added.
constexpr std::size_t LargestScriptLength = 499992;

// Exactly `length` bytes of Tcl, ending with `ending` (which must end with a
// newline): procedures with comments, set, expr, if and lappend lines, each
// procedure called once. A comment line fills the rest. `length` must leave
// room for the ending and a two-byte comment.
std::string sampleScript(std::size_t length, const std::string& ending);
