// CryptEncode and CryptDecode against OpenSSL's Blowfish under the process
// key: the values of the enciphered-text form, a zero byte that ends a
// deciphered text, and the zeros that complete a partial last block.
#include <gtest/gtest.h>

#include <openssl/blowfish.h>

#include <algorithm>
#include <string>
#include <vector>

#include <tcl.h>

#include "protect/key_string.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"
#include "tcl_reference.h"

namespace {

using Bytes = std::vector<unsigned char>;

// OpenSSL's ECB over whole blocks under the process key. The commands read
// each half of a block as a little-endian word, OpenSSL as a big-endian one,
// so each half's bytes are reversed before and after.
Bytes openSslEcb(Bytes data, bool encipher) {
    BF_KEY schedule;
    BF_set_key(&schedule, KeyBufferSize, ProcessCipher.keyBuffer());
    for (std::size_t offset = 0; offset + 8 <= data.size(); offset += 8) {
        unsigned char* block = data.data() + offset;
        std::reverse(block, block + 4);
        std::reverse(block + 4, block + 8);
        BF_ecb_encrypt(block, block, &schedule, encipher ? BF_ENCRYPT : BF_DECRYPT);
        std::reverse(block, block + 4);
        std::reverse(block + 4, block + 8);
    }
    return data;
}

std::string signedValues(const Bytes& bytes) {
    std::string text;
    for (unsigned char b : bytes) text += std::to_string(b < 128 ? b : b - 256) + " ";
    return text;
}

class CryptText : public ::testing::Test {
protected:
    void SetUp() override {
        Tcl_FindExecutable(nullptr);
        keyCipherWithKeyString(ProcessCipher);
        interp = Tcl_CreateInterp();
        Tcl_CreateObjCommand(interp, "encode", CryptEncodeObjCmd, nullptr, nullptr);
        Tcl_CreateObjCommand(interp, "decode", CryptDecodeObjCmd, nullptr, nullptr);
    }
    void TearDown() override { Tcl_DeleteInterp(interp); }

    // The result of `script`, which must succeed.
    std::string eval(const std::string& script) {
        EXPECT_EQ(Tcl_Eval(interp, script.c_str()), TCL_OK) << Tcl_GetStringResult(interp);
        return Tcl_GetStringResult(interp);
    }

    Tcl_Interp* interp = nullptr;
};

TEST_F(CryptText, EncodeGivesOpenSslsBytesOfThePaddedText) {
    const std::string text = "Operator 7: \xC3\xA9t\xC3\xA9";  // 16 bytes: 8 spaces follow
    Bytes padded(text.begin(), text.end());
    padded.resize(24, ' ');
    EXPECT_EQ(eval("encode {" + text + "}"), "24 " + signedValues(openSslEcb(padded, true)));
}

TEST_F(CryptText, DecodeEndsTheTextAtADecipheredZeroByte) {
    const Bytes plain = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o'};
    EXPECT_EQ(eval("decode 16 " + signedValues(openSslEcb(plain, true))), "ab");
}

// A longer call first leaves other bytes where the partial block's tail lies.
TEST_F(CryptText, DecodeCompletesAPartialBlockWithZeros) {
    eval("decode 16 " + signedValues(Bytes(16, 0x5A)));
    const Bytes given = {0x11, 0x92, 0x33};
    Bytes block = given;
    block.resize(8, 0);
    const Bytes plain = openSslEcb(block, false);
    std::string bytes;
    for (int i = 0; i < 3 && plain[i] != 0; ++i) bytes += static_cast<char>(plain[i]);
    EXPECT_EQ(eval("decode 3 " + signedValues(given)), tclDecodedUtf8(bytes));
}

}  // namespace
