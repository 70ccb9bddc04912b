// The checks a protected file passes before rova-protect calls it good:
// verify and decipher make them on the files they are given, and encipher
// on every file before it takes the place of a twin.
#pragma once

#include <cstddef>
#include <string>

#include "protect/cipher_context.h"
#include "protect/payload.h"

// The largest protected file rova-protect reads: the length field and the
// largest payload CryptSource holds.
constexpr std::size_t MaxProtectedFileSize = 4 + MaxPayloadLength;
// The longest script: padded to whole cipher blocks it fills the largest payload.
constexpr std::size_t MaxScriptLength = MaxPayloadLength / 8 * 8;

// Why `text` is not text a script can be: a NUL byte, or bytes that are
// not UTF-8 (each at its offset); empty when it is.
std::string textProblem(const std::string& text);

// Why `text` could not be a loadable script (textProblem, or a brace,
// bracket or quote left open, named with the line it opened on), or empty
// when it can.
std::string scriptProblem(const std::string& text);

// `text` as `source` reads a script file (its line ends translated as
// Tcl's channels do by default): CR LF, and a CR alone, become LF.
std::string asSourceReadsIt(const std::string& text);

// The bytes of a protected file holding `text`.
std::string protectedFileBytes(const CipherContext& cipher, const std::string& text);

// Checks the bytes of a protected file: the length field, whole cipher
// blocks, the payload deciphering to a script under this build's key
// material. Returns why it is not good, or empty with the script in *text.
std::string protectedBytesProblem(const CipherContext& cipher, const std::string& bytes, std::string* text);

// Reads the protected file `path` and checks it as above; a problem also
// covers files that are not regular, too large or cannot be read.
std::string protectedFileProblem(const CipherContext& cipher, const std::string& path, std::string* text);
