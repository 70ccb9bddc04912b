// Turning script text into a protected payload and back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "protect/cipher_context.h"

// CryptSource's script buffer; a payload must leave room for the NUL after it.
constexpr int ScriptBufferSize = 500000;
constexpr int MaxPayloadLength = ScriptBufferSize - 1;

// The payload of `text`: the text padded with NUL bytes to whole cipher
// blocks (an empty text to one block of NULs, so that it still loads), then
// enciphered.
std::vector<unsigned char> encipherScript(const CipherContext& cipher, const std::string& text);

// The length of the text that `length` deciphered bytes hold: up to their
// first NUL byte, or all of them. A script ends there, and so does the text
// CryptDecode gives back.
std::size_t lengthBeforeNul(const unsigned char* bytes, std::size_t length);

// Translates the line ends of `length` bytes of script text in place as
// `source` reads a script file (Tcl's default translation): CR LF, and a
// CR alone, become LF. Returns the text's new length.
std::size_t foldLineEnds(unsigned char* text, std::size_t length);

// Deciphers `length` payload bytes in place. A partial last block is
// deciphered whole with zero bytes past the payload, so `buffer` must reach
// the next multiple of 8.
void decipherPayload(const CipherContext& cipher, unsigned char* buffer, int length);
