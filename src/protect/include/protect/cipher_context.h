// The process's Blowfish cipher (ECB, 16 rounds) and its key material.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "protect/key_lengths.h"

// The key buffer holds the key base; setKey overwrites its tail.
constexpr int KeyBufferSize = KeyBaseFirstRunLength + KeyBaseSecondRunLength;
// Blowfish enciphers 8 bytes at a time.
constexpr std::size_t CipherBlockSize = 8;

// `length` bytes rounded up to whole blocks.
constexpr std::size_t wholeCipherBlocks(std::size_t length) {
    return (length + CipherBlockSize - 1) / CipherBlockSize * CipherBlockSize;
}

// Which way cipherBuffer transforms a buffer.
enum class CipherDirection { Encipher, Decipher };

class CipherContext {
public:
    // Allocates the key buffer and writes the key base into it; the schedule
    // is not run until setKey.
    CipherContext();

    // Writes keyText[i] to key byte KeyBufferSize - 1 - i for i = 0 .. n + 4,
    // then schedules the whole key buffer. n + 5 must lie in 0 .. KeyBufferSize.
    // Always returns 1.
    int setKey(const char* keyText, int n);

    // The standard Blowfish key schedule over `length` (>= 1) key bytes.
    void expandKey(const unsigned char* key, int length);

    std::uint32_t roundFunction(std::uint32_t x) const;
    void encipherBlock(std::uint32_t& left, std::uint32_t& right) const;
    void decipherBlock(std::uint32_t& left, std::uint32_t& right) const;

    // Enciphers or deciphers `buffer` in place, as `direction` says, 8 bytes
    // at a time, each half a little-endian word. The last block is
    // transformed whole even when `count` is not a multiple of 8, so the
    // buffer must reach the next multiple of 8. A count of 0 or less changes
    // nothing.
    void cipherBuffer(CipherDirection direction, unsigned char* buffer, int count) const;

    const unsigned char* keyBuffer() const { return keyBuffer_.get(); }

private:
    std::uint32_t p_[18];
    std::uint32_t s_[4][256];
    std::unique_ptr<unsigned char[]> keyBuffer_;
};
