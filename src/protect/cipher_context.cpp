#include "protect/cipher_context.h"

#include <cstring>

#include "blowfish_tables.h"
#include "key_material.h"

namespace {

using Word = std::uint32_t;
using SBoxes = Word[4][256];

// A block is two halves, each a Word: the left at the block's first byte,
// the right one Word further.
constexpr std::size_t HalfBlockSize = sizeof(Word);
static_assert(CipherBlockSize == 2 * HalfBlockSize, "a block is two words");

// Blocks deciphered or enciphered together. A block's 16 rounds are a chain
// of dependent table loads; independent blocks side by side keep the
// processor's load units busy instead of waiting on one chain. With four the
// chain's latency still shows; with six the halves no longer fit in x86-64's
// registers.
constexpr int BlocksInFlight = 5;

// P-array entry used at step `step` (0 .. 17) of a block: enciphering walks
// the array forwards, deciphering backwards.
template <bool Encipher>
constexpr int keyIndex(int step) {
    return Encipher ? step : 17 - step;
}

inline Word feistel(const SBoxes& s, Word x) {
    return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

// The 16 rounds and the final swap over `Blocks` independent blocks, round
// by round across the blocks. Each half takes its P-array entry before the
// round's F value rather than after the previous one: the same xors, but the
// entry no longer waits on F. The pragmas unroll fully even at -O2, so the
// blocks' halves stay in registers and every P-array index is a constant.
template <bool Encipher, int Blocks>
inline void cipherBlocks(const Word* p, const SBoxes& s, Word (&left)[Blocks], Word (&right)[Blocks]) {
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b) left[b] ^= p[keyIndex<Encipher>(0)];
#pragma GCC unroll 16
    for (int step = 0; step < 16; step += 2) {
#pragma GCC unroll 8
        for (int b = 0; b < Blocks; ++b) {
            right[b] ^= p[keyIndex<Encipher>(step + 1)];
            right[b] ^= feistel(s, left[b]);
        }
#pragma GCC unroll 8
        for (int b = 0; b < Blocks; ++b) {
            left[b] ^= p[keyIndex<Encipher>(step + 2)];
            left[b] ^= feistel(s, right[b]);
        }
    }
    // The last round's entry (16) is in the left half already.
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b) {
        const Word l = left[b];
        left[b] = right[b] ^ p[keyIndex<Encipher>(17)];
        right[b] = l;
    }
}

// Each half of a block is a little-endian word, whatever the host's order.
inline Word littleEndian(Word word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap32(word);
#else
    return word;
#endif
}

inline Word loadHalf(const unsigned char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return littleEndian(word);
}

inline void storeHalf(unsigned char* bytes, Word word) {
    word = littleEndian(word);
    std::memcpy(bytes, &word, sizeof word);
}

// Transforms the `Blocks` consecutive blocks at `bytes` in place.
template <bool Encipher, int Blocks>
inline void transformBlocks(const Word* p, const SBoxes& s, unsigned char* bytes) {
    Word left[Blocks], right[Blocks];
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b) {
        const unsigned char* block = bytes + CipherBlockSize * b;
        left[b] = loadHalf(block);
        right[b] = loadHalf(block + HalfBlockSize);
    }
    cipherBlocks<Encipher>(p, s, left, right);
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b) {
        unsigned char* block = bytes + CipherBlockSize * b;
        storeHalf(block, left[b]);
        storeHalf(block + HalfBlockSize, right[b]);
    }
}

template <bool Encipher>
void transformBuffer(const Word* p, const SBoxes& s, unsigned char* buffer, int blocks) {
    int block = 0;
    for (; block + BlocksInFlight <= blocks; block += BlocksInFlight) {
        transformBlocks<Encipher, BlocksInFlight>(p, s, buffer + CipherBlockSize * block);
    }
    for (; block < blocks; ++block) transformBlocks<Encipher, 1>(p, s, buffer + CipherBlockSize * block);
}

// One block held as two words.
template <bool Encipher>
inline void cipherWords(const Word* p, const SBoxes& s, Word& left, Word& right) {
    Word l[1] = {left}, r[1] = {right};
    cipherBlocks<Encipher>(p, s, l, r);
    left = l[0];
    right = r[0];
}

}  // namespace

CipherContext::CipherContext() : p_(), s_(), keyBuffer_(new unsigned char[KeyBufferSize]) {
    // Each character is its own store into a volatile array, so the compiler
    // can neither merge the runs into a constant nor keep them as data.
    volatile char firstRun[KeyBaseFirstRunLength];
    volatile char secondRun[KeyBaseSecondRunLength];
    ROVA_STORE_KEY_BASE_FIRST_RUN(firstRun)
    ROVA_STORE_KEY_BASE_SECOND_RUN(secondRun)
    for (int i = 0; i < KeyBaseFirstRunLength; ++i) keyBuffer_[i] = static_cast<unsigned char>(firstRun[i]);
    for (int i = 0; i < KeyBaseSecondRunLength; ++i) {
        keyBuffer_[KeyBaseFirstRunLength + i] = static_cast<unsigned char>(secondRun[i]);
    }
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
    // Each block depends on the one before, so the schedule runs one block
    // at a time.
    std::uint32_t left = 0, right = 0;
    for (int i = 0; i < 18; i += 2) {
        cipherWords<true>(p_, s_, left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (int i = 0; i < 256; i += 2) {
            cipherWords<true>(p_, s_, left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

std::uint32_t CipherContext::roundFunction(std::uint32_t x) const {
    return feistel(s_, x);
}

void CipherContext::encipherBlock(std::uint32_t& left, std::uint32_t& right) const {
    cipherWords<true>(p_, s_, left, right);
}

void CipherContext::decipherBlock(std::uint32_t& left, std::uint32_t& right) const {
    cipherWords<false>(p_, s_, left, right);
}

void CipherContext::cipherBuffer(CipherDirection direction, unsigned char* buffer, int count) const {
    if (count <= 0) return;
    const int blocks = static_cast<int>(wholeCipherBlocks(static_cast<std::size_t>(count)) / CipherBlockSize);
    if (direction == CipherDirection::Encipher) {
        transformBuffer<true>(p_, s_, buffer, blocks);
    } else {
        transformBuffer<false>(p_, s_, buffer, blocks);
    }
}
