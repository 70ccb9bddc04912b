// The protected and plain script file forms, on real files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "protect/script_file.h"

namespace {

using Bytes = std::vector<unsigned char>;

class ScriptFile : public ::testing::Test {
protected:
    std::string path = ::testing::TempDir() + "rova-script-file-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void TearDown() override { std::remove(path.c_str()); }

    void write(const Bytes& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    Bytes fileBytes() {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

Bytes withHeader(Bytes header, std::size_t payloadBytes) {
    for (std::size_t i = 0; i < payloadBytes; ++i) header.push_back(static_cast<unsigned char>(i + 1));
    return header;
}

TEST_F(ScriptFile, ProtectedReadTakesTheLengthFieldAndIgnoresTheRest) {
    struct Case {
        Bytes file;
        int expected;
        Bytes payload;  // what the buffer starts with
    };
    const Case cases[] = {
        {withHeader({0, 0, 0, 0x10}, 16), 16, withHeader({}, 16)},
        {withHeader({0, 0, 0, 8}, 28), 8, withHeader({}, 8)},                  // 20 bytes after the payload
        {withHeader({0, 0, 0, 0x10}, 10), 16, [] { Bytes b = withHeader({}, 10); b.resize(16, 0xFF); return b; }()},
        {{}, ScriptFileUnreadable, {}},                                       // empty: length reads as -1
        {{0, 0, 1}, ScriptFileTooLarge, {}},                                  // 0x000001FF > capacity
        {{0x7F, 0xFF, 0xFF, 0xFF}, ScriptFileTooLarge, {}},
        {{0x80, 0, 0, 0}, ScriptFileTooLarge, {}},                            // negative
        {{0, 0, 0, 65}, ScriptFileTooLarge, {}},                              // one past capacity
        {withHeader({0, 0, 0, 64}, 64), 64, withHeader({}, 64)},              // exactly the capacity
    };
    for (const Case& c : cases) {
        write(c.file);
        Bytes buffer(72, 0xAB);
        EXPECT_EQ(readScriptFile(path.c_str(), buffer.data(), 64, ScriptForm::Protected), c.expected);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.payload.size()), c.payload);
        EXPECT_EQ(buffer[64], 0xAB) << "nothing past the capacity";
        if (c.expected < 0) {
            EXPECT_EQ(buffer[0], 0xAB) << "a refused file leaves the buffer";
        }
    }
}

TEST(PayloadLength, FieldIsBigEndianAndSigned) {
    const struct {
        unsigned char field[4];
        int length;
    } cases[] = {
        {{0, 0, 0, 0}, 0},
        {{0, 0, 1, 0x2C}, 300},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 2147483647},
        {{0x80, 0, 0, 0}, -2147483647 - 1},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},  // an empty file's field: every byte read as 0xFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodePayloadLength(c.field), c.length);
        unsigned char encoded[4];
        encodePayloadLength(c.length, encoded);
        EXPECT_EQ(Bytes(encoded, encoded + 4), Bytes(c.field, c.field + 4)) << c.length;
    }
}

TEST_F(ScriptFile, ZeroLengthLeavesTheBufferUntouched) {
    write({0, 0, 0, 0, 9, 9});
    Bytes buffer(8, 0xAB);
    EXPECT_EQ(readScriptFile(path.c_str(), buffer.data(), 8, ScriptForm::Protected), 0);
    EXPECT_EQ(buffer, Bytes(8, 0xAB));
}

TEST_F(ScriptFile, MissingFileIsMinusOneInEveryForm) {
    Bytes buffer(8);
    for (ScriptForm form : {ScriptForm::Protected, ScriptForm::Plain}) {
        EXPECT_EQ(readScriptFile("/nonexistent/rova/x.tin", buffer.data(), 8, form), -1);
        EXPECT_EQ(writeScriptFile("/nonexistent/rova/x.tin", buffer.data(), 8, form), -1);
    }
}

TEST_F(ScriptFile, ProtectedWriteThenReadGivesTheSameBytes) {
    Bytes payload(300);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<unsigned char>(i * 13);
    EXPECT_EQ(writeScriptFile(path.c_str(), payload.data(), 300, ScriptForm::Protected), 300);
    const Bytes file = fileBytes();
    ASSERT_EQ(file.size(), 304u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x00, 0x00, 0x01, 0x2C}));
    Bytes back(300);
    EXPECT_EQ(readScriptFile(path.c_str(), back.data(), 300, ScriptForm::Protected), 300);
    EXPECT_EQ(back, payload);
}

TEST_F(ScriptFile, PlainFormIsTheWholeFileUpToTheCapacity) {
    const std::string text = "puts hello\nset x 1\n";
    const Bytes bytes(text.begin(), text.end());
    EXPECT_EQ(writeScriptFile(path.c_str(), bytes.data(), static_cast<int>(bytes.size()), ScriptForm::Plain),
              static_cast<int>(bytes.size()));
    Bytes buffer(64, 0);
    EXPECT_EQ(readScriptFile(path.c_str(), buffer.data(), 64, ScriptForm::Plain), static_cast<int>(bytes.size()));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + bytes.size()), bytes);
    EXPECT_EQ(readScriptFile(path.c_str(), buffer.data(), 5, ScriptForm::Plain), 5);
    write({});
    EXPECT_EQ(readScriptFile(path.c_str(), buffer.data(), 64, ScriptForm::Plain), 0);
}

}  // namespace
