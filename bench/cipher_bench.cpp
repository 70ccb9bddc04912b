// The process cipher against OpenSSL's Blowfish: cipherBuffer against
// BF_ecb_encrypt over the same buffer with the same key bytes, expandKey
// against BF_set_key, and the host's whole key set-up.
#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cycle_counter.h"
#include "figures.h"
#include "protect/key_string.h"
#include "protect/cipher_context.h"

namespace {

using Bytes = std::vector<unsigned char>;

// CryptSource's buffer, and the longest CryptEncode text once padded.
constexpr int ScriptBytes = 500000;
constexpr int TextBytes = 2560;

// The bytes the host keys its cipher with.
Bytes processKeyBytes() {
    CipherContext cipher;
    keyCipherWithKeyString(cipher);
    return Bytes(cipher.keyBuffer(), cipher.keyBuffer() + KeyBufferSize);
}

Bytes randomBytes(int count) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(static_cast<std::size_t>(count));
    for (auto& b : bytes) b = static_cast<unsigned char>(byte(random));
    return bytes;
}

// OpenSSL's natural ECB: BF_ecb_encrypt block after block, in place.
void openSslEcb(const BF_KEY& key, Bytes& data, bool encipher) {
    const int direction = encipher ? BF_ENCRYPT : BF_DECRYPT;
    for (std::size_t offset = 0; offset < data.size(); offset += 8) {
        BF_ecb_encrypt(data.data() + offset, data.data() + offset, &key, direction);
    }
}

// OpenSSL reads each half big-endian and the context little-endian: with each
// half's bytes reversed both must give the same blocks, else the two sides
// are not doing the same work.
bool sidesAgree(const CipherContext& cipher, const BF_KEY& key, const Bytes& data, bool encipher) {
    auto reverseHalves = [](Bytes bytes) {
        for (std::size_t i = 0; i < bytes.size(); i += 4) std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
        return bytes;
    };
    Bytes ours = data;
    cipher.cipherBuffer(encipher ? CipherDirection::Encipher : CipherDirection::Decipher, ours.data(), static_cast<int>(ours.size()));
    Bytes theirs = reverseHalves(data);
    openSslEcb(key, theirs, encipher);
    return reverseHalves(theirs) == ours;
}

void cipherBufferBench(benchmark::State& state, bool encipher) {
    const int count = static_cast<int>(state.range(0));
    const Bytes key = processKeyBytes();
    CipherContext cipher;
    cipher.expandKey(key.data(), KeyBufferSize);
    Bytes data = randomBytes(count);
    runCountingCycles(state, count, [&] {
        cipher.cipherBuffer(encipher ? CipherDirection::Encipher : CipherDirection::Decipher, data.data(), count);
        benchmark::ClobberMemory();
    });
}

void openSslBench(benchmark::State& state, bool encipher) {
    const int count = static_cast<int>(state.range(0));
    const Bytes key = processKeyBytes();
    BF_KEY schedule;
    BF_set_key(&schedule, KeyBufferSize, key.data());
    CipherContext cipher;
    cipher.expandKey(key.data(), KeyBufferSize);
    Bytes data = randomBytes(count);
    if (!sidesAgree(cipher, schedule, data, encipher)) {
        state.SkipWithError("OpenSSL and the context disagree: not the same key or blocks");
        return;
    }
    runCountingCycles(state, count, [&] {
        openSslEcb(schedule, data, encipher);
        benchmark::ClobberMemory();
    });
}

void BM_CipherBufferDecipher(benchmark::State& state) { cipherBufferBench(state, false); }
void BM_CipherBufferEncipher(benchmark::State& state) { cipherBufferBench(state, true); }
void BM_OpenSslDecipher(benchmark::State& state) { openSslBench(state, false); }
void BM_OpenSslEncipher(benchmark::State& state) { openSslBench(state, true); }
// Both sides are pure computation on one core, and they are compared by their
// fastest repetitions (see Summary): the cipher keeps the core's arithmetic
// units busy where OpenSSL waits on its loads, so another guest on the same
// core slows the cipher more and a median would measure the neighbour.
BENCHMARK(BM_CipherBufferDecipher)->Arg(ScriptBytes)->Arg(TextBytes)->ComputeStatistics(FastestStatistic, fastestOf);
BENCHMARK(BM_OpenSslDecipher)->Arg(ScriptBytes)->Arg(TextBytes)->ComputeStatistics(FastestStatistic, fastestOf);
BENCHMARK(BM_CipherBufferEncipher)->Arg(ScriptBytes)->Arg(TextBytes)->ComputeStatistics(FastestStatistic, fastestOf);
BENCHMARK(BM_OpenSslEncipher)->Arg(ScriptBytes)->Arg(TextBytes)->ComputeStatistics(FastestStatistic, fastestOf);

void BM_ExpandKey(benchmark::State& state) {
    const Bytes key = processKeyBytes();
    CipherContext cipher;
    for (auto _ : state) {
        cipher.expandKey(key.data(), KeyBufferSize);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ExpandKey);

void BM_OpenSslSetKey(benchmark::State& state) {
    const Bytes key = processKeyBytes();
    BF_KEY schedule;
    for (auto _ : state) {
        BF_set_key(&schedule, KeyBufferSize, key.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpenSslSetKey);

// What start-up does for the key: unscramble the key string, fill the key
// buffer, schedule it.
void BM_KeyCipherWithKeyString(benchmark::State& state) {
    CipherContext cipher;
    for (auto _ : state) {
        keyCipherWithKeyString(cipher);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeyCipherWithKeyString);

const bool rows = registerRows([](const Results& results) {
    std::vector<Row> made;
    for (const char* direction : {"Decipher", "Encipher"}) {
        for (int bytes : {ScriptBytes, TextBytes}) {
            const std::string size = "/" + std::to_string(bytes);
            const std::string oursName = std::string("BM_CipherBuffer") + direction + size;
            const std::string theirsName = std::string("BM_OpenSsl") + direction + size;
            const Measured* ours = results.find(oursName, Summary::Fastest);
            const Measured* theirs = results.find(theirsName, Summary::Fastest);
            if (ours == nullptr || theirs == nullptr) continue;
            const std::string measure = std::string("cipherBuffer ") + (direction[0] == 'D' ? "decipher" : "encipher") +
                                        (bytes == ScriptBytes ? " 500,000 B" : " 2,560 B") + ", fastest repetitions";
            Row row = fasterRow(measure, *ours, "OpenSSL BF_ecb_encrypt", *theirs, 3);
            const Measured* oursMedian = results.find(oursName);
            const Measured* theirsMedian = results.find(theirsName);
            if (oursMedian != nullptr && theirsMedian != nullptr) {
                row.ratio += " (medians: " + formatNumber(theirsMedian->seconds / oursMedian->seconds, 2) + "×)";
            }
            // The goal is set for the largest script; the text size is shown beside it.
            if (bytes != ScriptBytes) row.goal.clear();
            made.push_back(row);
        }
    }
    const Measured* expand = results.find("BM_ExpandKey");
    const Measured* setKey = results.find("BM_OpenSslSetKey");
    if (expand != nullptr && setKey != nullptr) {
        Row row = fasterRow("expandKey (521 blocks)", *expand, "OpenSSL BF_set_key", *setKey, 1);
        row.goal.clear();
        made.push_back(row);
    }
    if (const Measured* keySetUp = results.find("BM_KeyCipherWithKeyString")) {
        made.push_back(Row{"key set-up at start (keyCipherWithKeyString)", describe(*keySetUp), "-", "-", "", true});
    }
    return made;
});

}  // namespace
