#include "protect/script_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

// A byte at or past the end of the file reads as 0xFF.
unsigned char readByte(std::FILE* file) {
    int c = std::fgetc(file);
    return static_cast<unsigned char>(c == EOF ? 0xFF : c);
}

int readProtected(std::FILE* file, unsigned char* buffer, int capacity) {
    unsigned char field[4];
    for (unsigned char& byte : field) byte = readByte(file);
    const int length = decodePayloadLength(field);
    // An empty file reads as -1, the same as a file that cannot be opened.
    if (length == ScriptFileUnreadable) return ScriptFileUnreadable;
    if (length < 0 || length > capacity) return ScriptFileTooLarge;
    // One block read; whatever the file lacks reads as 0xFF, byte by byte.
    std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
    std::memset(buffer + got, 0xFF, static_cast<std::size_t>(length) - got);
    return length;
}

}  // namespace

int readScriptFile(const char* path, unsigned char* buffer, int capacity, ScriptForm form) {
    const bool isProtected = form == ScriptForm::Protected;
    const PlatformReadMode mode = isProtected ? PlatformReadMode::Binary : PlatformReadMode::Text;
    std::FILE* file = nullptr;
    const PlatformResult opened = platformOpenRegularFile(path, mode, &file);
    if (opened.outcome == PlatformOutcome::NotRegular) {
        PlatformFileInfo info;
        const bool folder = platformFileInfo(path, PlatformFinalLink::Follow, &info).ok() &&
                            info.kind == PlatformFileKind::Folder;
        return folder || platformIsNullDevice(path) ? ScriptFileNothingToRead : ScriptFileNotRegular;
    }
    if (!opened.ok()) return ScriptFileUnreadable;
    int result;
    if (isProtected) {
        result = readProtected(file, buffer, capacity);
    } else {
        result = static_cast<int>(std::fread(buffer, 1, static_cast<std::size_t>(capacity), file));
    }
    std::fclose(file);
    return result;
}

void encodePayloadLength(int length, unsigned char field[4]) {
    const auto value = static_cast<std::uint32_t>(length);
    for (int i = 0; i < 4; ++i) field[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

int decodePayloadLength(const unsigned char field[4]) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | field[i];
    return static_cast<int>(value);
}

int writeScriptFile(const char* path, const unsigned char* data, int length, ScriptForm form) {
    const bool isProtected = form == ScriptForm::Protected;
    std::FILE* file = std::fopen(path, isProtected ? "wb" : "w");
    if (file == nullptr) return -1;
    int result = length;
    if (isProtected) {
        unsigned char field[4];
        encodePayloadLength(length, field);
        for (unsigned char byte : field) std::fputc(byte, file);
        for (int i = 0; i < length; ++i) std::fputc(data[i], file);
    } else {
        result = static_cast<int>(std::fwrite(data, 1, static_cast<std::size_t>(length), file));
    }
    std::fclose(file);
    return result;
}
