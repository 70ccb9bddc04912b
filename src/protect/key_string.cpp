#include "protect/key_string.h"

#include "key_material.h"
#include "protect/key_lengths.h"
#include "protect/scrambled_name.h"

namespace {

const std::int32_t storedKeyString[] = ROVA_SCRAMBLED_KEY_STRING;

// setKey copies count + 5 characters: this count gives the whole key string.
constexpr int KeyStringCount = KeyStringLength - 5;

}  // namespace

void keyCipherWithKeyString(CipherContext& cipher) {
    const ScrambledName keyString = scrambledName(storedKeyString);
    cipher.setKey(unscrambleName(keyString.values, keyString.length), KeyStringCount);
}
