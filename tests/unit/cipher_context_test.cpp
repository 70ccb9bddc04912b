// The Blowfish context against the published vectors and OpenSSL, and the
// layout of its key material.
#include <gtest/gtest.h>

#include <openssl/blowfish.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "protect/key_string.h"
#include "protect/cipher_context.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The published vectors write a block as big-endian words; the context reads
// each half little-endian, so the four bytes of each half are reversed.
Bytes reverseHalves(Bytes block) {
    std::reverse(block.begin(), block.begin() + 4);
    std::reverse(block.begin() + 4, block.begin() + 8);
    return block;
}

struct Vector {
    std::string kind;
    Bytes key, plain, cipher;
};

std::vector<Vector> publishedVectors() {
    std::ifstream in(ROVA_TEST_DATA "/blowfish-vectors.txt");
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Vector v;
        std::string key, plain, cipher;
        if (!(words >> v.kind >> key >> plain >> cipher) || (v.kind != "ecb" && v.kind != "setkey")) continue;
        v.key = fromHex(key);
        v.plain = fromHex(plain);
        v.cipher = fromHex(cipher);
        vectors.push_back(v);
    }
    return vectors;
}

TEST(CipherContext, MatchesThePublishedVectors) {
    const std::vector<Vector> vectors = publishedVectors();
    ASSERT_GE(vectors.size(), 50u);
    CipherContext cipher;
    for (const Vector& v : vectors) {
        cipher.expandKey(v.key.data(), static_cast<int>(v.key.size()));
        Bytes block = reverseHalves(v.plain);
        cipher.cipherBuffer(CipherDirection::Encipher, block.data(), 8);
        EXPECT_EQ(reverseHalves(block), v.cipher) << v.kind << " vector, key of " << v.key.size() << " bytes";
        cipher.cipherBuffer(CipherDirection::Decipher, block.data(), 8);
        EXPECT_EQ(reverseHalves(block), v.plain);
    }
}

std::uint32_t bigEndianWord(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
           std::uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// The block routines take the two halves as words, the order in which the
// vectors are published.
TEST(CipherContext, BlockRoutinesMatchThePublishedVectors) {
    const std::vector<Vector> vectors = publishedVectors();
    ASSERT_GE(vectors.size(), 50u);
    CipherContext cipher;
    for (const Vector& v : vectors) {
        cipher.expandKey(v.key.data(), static_cast<int>(v.key.size()));
        std::uint32_t left = bigEndianWord(v.plain, 0), right = bigEndianWord(v.plain, 4);
        cipher.encipherBlock(left, right);
        EXPECT_EQ(left, bigEndianWord(v.cipher, 0)) << v.kind << " vector, key of " << v.key.size() << " bytes";
        EXPECT_EQ(right, bigEndianWord(v.cipher, 4)) << v.kind << " vector, key of " << v.key.size() << " bytes";
        cipher.decipherBlock(left, right);
        EXPECT_EQ(left, bigEndianWord(v.plain, 0));
        EXPECT_EQ(right, bigEndianWord(v.plain, 4));
    }
}

// F over OpenSSL's schedule of the same key: its S-boxes are S0 to S3 one
// after the other, and F takes their indexes from the top byte down.
TEST(CipherContext, RoundFunctionIsFOverTheScheduledSBoxes) {
    const Bytes key = fromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    CipherContext cipher;
    cipher.expandKey(key.data(), static_cast<int>(key.size()));
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
    const auto* s = schedule.S;
    for (std::uint32_t x : {0x00000000u, 0x01020304u, 0xFF000000u, 0x000000FFu, 0x80FF7F01u, 0xFFFFFFFFu}) {
        const std::uint32_t expected =
            ((s[x >> 24] + s[256 + ((x >> 16) & 0xFF)]) ^ s[512 + ((x >> 8) & 0xFF)]) + s[768 + (x & 0xFF)];
        EXPECT_EQ(cipher.roundFunction(x), expected) << std::hex << "x = 0x" << x;
    }
}

TEST(CipherContext, MatchesTheTextVectors) {
    CipherContext cipher;
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    cipher.expandKey(reinterpret_cast<const unsigned char*>(alphabet.data()), 26);
    Bytes block = reverseHalves(Bytes{'B', 'L', 'O', 'W', 'F', 'I', 'S', 'H'});
    cipher.cipherBuffer(CipherDirection::Encipher, block.data(), 8);
    EXPECT_EQ(reverseHalves(block), fromHex("324ED0FEF413A203"));
}

// OpenSSL over the same blocks: each half's bytes reversed before and after.
Bytes openSslEcb(const Bytes& key, Bytes data, bool encipher) {
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
    for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
        Bytes block = reverseHalves(Bytes(data.begin() + offset, data.begin() + offset + 8));
        BF_ecb_encrypt(block.data(), block.data(), &schedule, encipher ? BF_ENCRYPT : BF_DECRYPT);
        block = reverseHalves(block);
        std::copy(block.begin(), block.end(), data.begin() + offset);
    }
    return data;
}

TEST(CipherContext, AgreesWithOpenSslOnRandomKeysAndBuffers) {
    std::mt19937 random(49);
    std::uniform_int_distribution<int> byte(0, 255), keyLength(1, 56), blocks(1, 64);
    CipherContext cipher;
    for (int round = 0; round < 300; ++round) {
        Bytes key(static_cast<std::size_t>(keyLength(random)));
        for (auto& b : key) b = static_cast<unsigned char>(byte(random));
        Bytes data(8 * static_cast<std::size_t>(blocks(random)));
        for (auto& b : data) b = static_cast<unsigned char>(byte(random));
        cipher.expandKey(key.data(), static_cast<int>(key.size()));
        for (bool encipher : {true, false}) {
            Bytes ours = data;
            cipher.cipherBuffer(encipher ? CipherDirection::Encipher : CipherDirection::Decipher, ours.data(), static_cast<int>(ours.size()));
            ASSERT_EQ(ours, openSslEcb(key, data, encipher)) << "round " << round;
        }
    }
}

TEST(CipherContext, HighKeyBytesAreNotSignExtended) {
    const Bytes key = {0x80, 0xFF, 0x90, 0xC3, 0x01, 0xFE, 0x7F, 0xA0};
    CipherContext cipher;
    cipher.expandKey(key.data(), 8);
    Bytes data(16, 0x5A);
    Bytes ours = data;
    cipher.cipherBuffer(CipherDirection::Encipher, ours.data(), 16);
    EXPECT_EQ(ours, openSslEcb(key, data, true));
}

class KeyedCipher : public ::testing::Test {
protected:
    void SetUp() override { keyCipherWithKeyString(cipher); }
    CipherContext cipher;
};

TEST_F(KeyedCipher, RoundTripAndEcbBlocks) {
    Bytes data(64);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    std::memcpy(data.data() + 24, data.data(), 8);  // blocks 0 and 3 equal
    Bytes coded = data;
    cipher.cipherBuffer(CipherDirection::Encipher, coded.data(), 64);
    EXPECT_NE(coded, data);
    EXPECT_EQ(0, std::memcmp(coded.data(), coded.data() + 24, 8)) << "ECB: equal blocks, equal output";
    Bytes alone(data.begin(), data.begin() + 8);
    cipher.cipherBuffer(CipherDirection::Encipher, alone.data(), 8);
    EXPECT_EQ(0, std::memcmp(alone.data(), coded.data(), 8)) << "the same block in another call";
    cipher.cipherBuffer(CipherDirection::Decipher, coded.data(), 64);
    EXPECT_EQ(coded, data);
}

TEST_F(KeyedCipher, CountsRoundUpToWholeBlocksAndNonPositiveCountsDoNothing) {
    const Bytes data(24, 0x33);
    Bytes twelve = data;
    cipher.cipherBuffer(CipherDirection::Encipher, twelve.data(), 12);
    EXPECT_NE(Bytes(twelve.begin() + 8, twelve.begin() + 16), Bytes(8, 0x33)) << "bytes 8-15 change";
    EXPECT_EQ(Bytes(twelve.begin() + 16, twelve.end()), Bytes(8, 0x33)) << "bytes 16-23 do not";
    for (int count : {0, -1, -8}) {
        Bytes untouched = data;
        cipher.cipherBuffer(CipherDirection::Encipher, untouched.data(), count);
        EXPECT_EQ(untouched, data) << "count " << count;
    }
}

TEST(CipherContextKey, SetKeyReplacesOnlyTheLast15BytesInReverse) {
    CipherContext cipher;
    const Bytes base(cipher.keyBuffer(), cipher.keyBuffer() + KeyBufferSize);
    const char keyText[] = "ABCDEFGHIJKLMNO";
    EXPECT_EQ(cipher.setKey(keyText, 10), 1);
    const unsigned char* key = cipher.keyBuffer();
    EXPECT_EQ(Bytes(key, key + 34), Bytes(base.begin(), base.begin() + 34));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(key[48 - i], keyText[i]) << "key character " << i;
}

TEST(CipherContextKey, SchedulesTheWholeBufferAndSetKeyTwiceIsTheSame) {
    CipherContext once, twice, reference;
    const char keyText[] = "ABCDEFGHIJKLMNO";
    once.setKey(keyText, 10);
    twice.setKey(keyText, 10);
    twice.setKey(keyText, 10);
    reference.expandKey(once.keyBuffer(), KeyBufferSize);
    Bytes a(32, 1), b(32, 1), c(32, 1);
    once.cipherBuffer(CipherDirection::Encipher, a.data(), 32);
    twice.cipherBuffer(CipherDirection::Encipher, b.data(), 32);
    reference.cipherBuffer(CipherDirection::Encipher, c.data(), 32);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    const Bytes key(once.keyBuffer(), once.keyBuffer() + KeyBufferSize);
    EXPECT_EQ(a, openSslEcb(key, Bytes(32, 1), true)) << "all 49 key bytes, taken cyclically";
}

// cipherBuffer works on several blocks at once and finishes the rest one by
// one: every count from one byte to many blocks, whole or ending inside a
// block, must still give OpenSSL's blocks. Each buffer is exactly the
// rounded-up count long, so a read or write past it shows under ASan.
TEST(CipherContext, AgreesWithOpenSslOnEveryCountUpTo33Blocks) {
    std::mt19937 random(33);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes key(KeyBufferSize);
    for (auto& b : key) b = static_cast<unsigned char>(byte(random));
    CipherContext cipher;
    cipher.expandKey(key.data(), KeyBufferSize);
    for (int count = 1; count <= 33 * 8; ++count) {
        Bytes data(static_cast<std::size_t>((count + 7) / 8 * 8));
        for (auto& b : data) b = static_cast<unsigned char>(byte(random));
        for (bool encipher : {true, false}) {
            Bytes ours = data;
            cipher.cipherBuffer(encipher ? CipherDirection::Encipher : CipherDirection::Decipher, ours.data(), count);
            ASSERT_EQ(ours, openSslEcb(key, data, encipher)) << "count " << count << (encipher ? ", encipher" : ", decipher");
        }
    }
}

}  // namespace
