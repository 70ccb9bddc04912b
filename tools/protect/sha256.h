// SHA-256 (FIPS 180-4), for the fingerprint of the key material: a digest
// that tells builds apart without showing the key.
#pragma once

#include <cstddef>
#include <string>

// The SHA-256 digest of `length` bytes at `data`, as 64 lowercase hex digits.
std::string sha256Hex(const unsigned char* data, std::size_t length);
