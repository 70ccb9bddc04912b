// The lengths of the key material's pieces, written only here: the build
// reads them from this file (cmake/KeyMaterial.cmake) to check a key file.
#pragma once

// The key base: two runs of characters that the cipher context's
// construction writes into its key buffer, one after the other.
constexpr int KeyBaseFirstRunLength = 27;
constexpr int KeyBaseSecondRunLength = 22;

// The key string, kept scrambled, that start-up hands to setKey, which
// writes it in reverse over the tail of the key buffer.
constexpr int KeyStringLength = 15;
