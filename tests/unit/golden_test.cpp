// The key material is bound to every protected file and enciphered text
// already made: the files of tests/data/default-keys were made under
// keys/default.keys, and a build under that key file must still make and
// read exactly them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <tcl.h>

#include "protect/key_string.h"
#include "protect/payload.h"
#include "protect/process_state.h"
#include "protect/protect_commands.h"
#include "protect/script_file.h"

namespace {

const std::string KeptFolder = ROVA_TEST_DATA "/default-keys/";

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

class KeptUnderDefaultKeys : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ROVA_DEFAULT_KEYS) GTEST_SKIP() << "built under other key material than keys/default.keys";
        Tcl_FindExecutable(nullptr);
        keyCipherWithKeyString(ProcessCipher);
    }
};

const char* const KeptScripts[] = {"script", "empty", "short"};

TEST_F(KeptUnderDefaultKeys, ScriptsEncipherToTheKeptTwins) {
    for (const char* name : KeptScripts) {
        const std::string source = fileBytes(KeptFolder + name + ".itcl");
        const std::vector<unsigned char> payload = encipherScript(ProcessCipher, source);
        unsigned char field[4];
        encodePayloadLength(static_cast<int>(payload.size()), field);
        std::string made(reinterpret_cast<const char*>(field), sizeof field);
        made.append(payload.begin(), payload.end());
        EXPECT_EQ(made, fileBytes(KeptFolder + name + ".tin")) << name;
    }
}

TEST_F(KeptUnderDefaultKeys, KeptTwinsDecipherToTheirScripts) {
    for (const char* name : KeptScripts) {
        const std::string source = fileBytes(KeptFolder + name + ".itcl");
        std::vector<unsigned char> buffer(ScriptBufferSize);
        const int length = readScriptFile((KeptFolder + name + ".tin").c_str(), buffer.data(), MaxPayloadLength,
                                          ScriptForm::Protected);
        ASSERT_GT(length, 0) << name;
        decipherPayload(ProcessCipher, buffer.data(), length);
        // Padded with NULs to whole blocks, which end the script.
        const std::string script(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
        EXPECT_EQ(script.substr(0, source.size()), source) << name;
        EXPECT_EQ(script.find_first_not_of('\0', source.size()), std::string::npos) << name;
    }
}

TEST_F(KeptUnderDefaultKeys, CryptEncodeGivesTheKeptTextsAndCryptDecodeReadsThem) {
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_CreateObjCommand(interp, "CryptEncode", CryptEncodeObjCmd, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "CryptDecode", CryptDecodeObjCmd, nullptr, nullptr);
    std::istringstream kept(fileBytes(KeptFolder + "crypt_encode.txt"));
    std::string hex, encoded;
    int records = 0;
    while (std::getline(kept, hex) && std::getline(kept, encoded)) {
        ++records;
        const std::string text = fromHex(hex);
        Tcl_Obj* value = Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
        Tcl_SetVar2Ex(interp, "text", nullptr, value, 0);
        ASSERT_EQ(Tcl_Eval(interp, "CryptEncode $text"), TCL_OK) << Tcl_GetStringResult(interp);
        EXPECT_EQ(Tcl_GetStringResult(interp), encoded) << "text " << hex;

        Tcl_SetVar2Ex(interp, "encoded", nullptr, Tcl_NewStringObj(encoded.c_str(), -1), 0);
        ASSERT_EQ(Tcl_Eval(interp, "CryptDecode {*}$encoded"), TCL_OK) << Tcl_GetStringResult(interp);
        const std::string decoded = Tcl_GetStringResult(interp);
        EXPECT_EQ(decoded.substr(0, text.size()), text) << "text " << hex;
        EXPECT_EQ(decoded.find_first_not_of(' ', text.size()), std::string::npos) << "text " << hex;
    }
    EXPECT_EQ(records, 9);
    Tcl_DeleteInterp(interp);
}

}  // namespace
