#include "protect/payload.h"

#include <cstring>

std::vector<unsigned char> encipherScript(const CipherContext& cipher, const std::string& text) {
    std::vector<unsigned char> payload(wholeCipherBlocks(text.empty() ? 1 : text.size()), 0);
    std::memcpy(payload.data(), text.data(), text.size());
    cipher.cipherBuffer(CipherDirection::Encipher, payload.data(), static_cast<int>(payload.size()));
    return payload;
}

std::size_t lengthBeforeNul(const unsigned char* bytes, std::size_t length) {
    const void* nul = std::memchr(bytes, '\0', length);
    return nul != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes) : length;
}

std::size_t foldLineEnds(unsigned char* text, std::size_t length) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != '\r') {
            text[kept++] = text[i];
        } else if (i + 1 >= length || text[i + 1] != '\n') {
            text[kept++] = '\n';
        }
    }
    return kept;
}

void decipherPayload(const CipherContext& cipher, unsigned char* buffer, int length) {
    if (length <= 0) return;
    const std::size_t whole = wholeCipherBlocks(static_cast<std::size_t>(length));
    std::memset(buffer + length, 0, whole - static_cast<std::size_t>(length));
    cipher.cipherBuffer(CipherDirection::Decipher, buffer, length);
}
