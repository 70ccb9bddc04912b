#include "host/key_string.h"

#include "key_material.h"
#include "scrambled_name.h"

namespace {

const std::int32_t storedKeyString[] = ROVA_SCRAMBLED_KEY_STRING;

// setKey copies count + 5 characters: 10 gives the whole 15-character string.
constexpr int KeyStringCount = 10;

}  // namespace

void keyCipherWithKeyString(CipherContext& cipher) {
    const ScrambledName keyString = scrambledName(storedKeyString);
    cipher.setKey(unscrambleName(keyString.values, keyString.length), KeyStringCount);
}
