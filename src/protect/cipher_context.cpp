#include "protect/cipher_context.h"

#include <cstring>

#include "key_material.h"
#include "protect/blowfish_tables.h"

CipherContext::CipherContext() : p_(), s_(), keyBuffer_(new unsigned char[KeyBufferSize]) {
    // Each character is its own store into a volatile array, so the compiler
    // can neither merge the runs into a constant nor keep them as data.
    volatile char firstRun[27];
    volatile char secondRun[22];
    ROVA_STORE_KEY_BASE_FIRST_RUN(firstRun)
    ROVA_STORE_KEY_BASE_SECOND_RUN(secondRun)
    for (int i = 0; i < 27; ++i) keyBuffer_[i] = static_cast<unsigned char>(firstRun[i]);
    for (int i = 0; i < 22; ++i) keyBuffer_[27 + i] = static_cast<unsigned char>(secondRun[i]);
}

int CipherContext::setKey(const char* keyText, int n) {
    for (int i = 0; i < n + 5; ++i) {
        keyBuffer_[KeyBufferSize - 1 - i] = static_cast<unsigned char>(keyText[i]);
    }
    expandKey(keyBuffer_.get(), KeyBufferSize);
    return 1;
}

void CipherContext::expandKey(const unsigned char* key, int length) {
    std::memcpy(s_, BlowfishInitialS, sizeof s_);
    int j = 0;
    for (int i = 0; i < 18; ++i) {
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word = (word << 8) | key[j];
            if (++j == length) j = 0;
        }
        p_[i] = BlowfishInitialP[i] ^ word;
    }
    std::uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        encipherBlock(left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (int i = 0; i < 256; i += 2) {
            encipherBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

std::uint32_t CipherContext::roundFunction(std::uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void CipherContext::encipherBlock(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 0; i < 16; i += 2) {
        l ^= p_[i];
        r ^= roundFunction(l);
        r ^= p_[i + 1];
        l ^= roundFunction(r);
    }
    left = r ^ p_[17];
    right = l ^ p_[16];
}

void CipherContext::decipherBlock(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 17; i > 1; i -= 2) {
        l ^= p_[i];
        r ^= roundFunction(l);
        r ^= p_[i - 1];
        l ^= roundFunction(r);
    }
    left = r ^ p_[0];
    right = l ^ p_[1];
}

namespace {

std::uint32_t loadLittleEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void storeLittleEndian(unsigned char* bytes, std::uint32_t word) {
    bytes[0] = static_cast<unsigned char>(word);
    bytes[1] = static_cast<unsigned char>(word >> 8);
    bytes[2] = static_cast<unsigned char>(word >> 16);
    bytes[3] = static_cast<unsigned char>(word >> 24);
}

}  // namespace

void CipherContext::cipherBuffer(bool encipher, unsigned char* buffer, int count) const {
    for (int offset = 0; offset < count; offset += 8) {
        std::uint32_t left = loadLittleEndian(buffer + offset);
        std::uint32_t right = loadLittleEndian(buffer + offset + 4);
        if (encipher) {
            encipherBlock(left, right);
        } else {
            decipherBlock(left, right);
        }
        storeLittleEndian(buffer + offset, left);
        storeLittleEndian(buffer + offset + 4, right);
    }
}
