// The dashboard's rova::protocol package, which the build writes from the
// protocol's data file (cmake/Protocol.cmake), against the simulated
// instrument: each named code does that command, every other code is
// unknown to the instrument, and the ids and manufacturer are the
// instrument's.
#include <gtest/gtest.h>
#include <tcl.h>

#include <map>
#include <string>

#include "instrument.h"

namespace Simulator {
namespace {

// The package as the dashboard loads it, in an interpreter of its own.
struct AppProtocolTest : ::testing::Test {
    static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }
    void SetUp() override {
        interp = Tcl_CreateInterp();
        ASSERT_EQ(Tcl_EvalFile(interp, ROVA_APP_PROTOCOL_SCRIPT), TCL_OK) << Tcl_GetStringResult(interp);
    }
    void TearDown() override { Tcl_DeleteInterp(interp); }

    std::string eval(const std::string& script) {
        EXPECT_EQ(Tcl_Eval(interp, script.c_str()), TCL_OK) << script << ": " << Tcl_GetStringResult(interp);
        return Tcl_GetStringResult(interp);
    }

    // The codes dict, name -> code.
    std::map<std::string, int> codes() {
        std::map<std::string, int> named;
        const std::string list = eval("dict keys $::rova::protocol::codes");
        for (const char* name : {"identify", "measure", "setOutputs", "readOutputs", "echo"}) {
            named[name] = std::stoi(eval(std::string("dict get $::rova::protocol::codes ") + name));
        }
        EXPECT_EQ(list, "identify measure setOutputs readOutputs echo");
        return named;
    }

    Report ask(int code, std::initializer_list<std::uint8_t> parameters = {}) {
        Report request{};
        request[0] = static_cast<std::uint8_t>(code);
        std::size_t k = 1;
        for (const std::uint8_t p : parameters) request[k++] = p;
        return respond(request, device, Millis(4321), outputs);
    }

    Tcl_Interp* interp = nullptr;
    DeviceSpec device;
    std::uint8_t outputs = 0;
};

TEST_F(AppProtocolTest, IsAPackageWithTheInstrumentsIdsAndManufacturer) {
    EXPECT_EQ(eval("package present rova::protocol"), "1.0");
    EXPECT_EQ(eval("set ::rova::protocol::vendorId"), "0x04d8");
    EXPECT_EQ(eval("set ::rova::protocol::productId"), "0x003f");
    EXPECT_EQ(std::stoi(eval("expr {$::rova::protocol::vendorId}")), device.vendorId);
    EXPECT_EQ(std::stoi(eval("expr {$::rova::protocol::productId}")), device.productId);
    const std::string manufacturer = eval("set ::rova::protocol::manufacturer");
    EXPECT_EQ(std::u32string(manufacturer.begin(), manufacturer.end()), device.manufacturer);
}

TEST_F(AppProtocolTest, EachNamedCodeIsThatCommandOfTheInstrument) {
    const std::map<std::string, int> code = codes();
    ASSERT_EQ(code.size(), 5u);

    const Report identify = ask(code.at("identify"));
    EXPECT_EQ(identify[5], InstrumentChannelCount) << "identify's channel count";
    const Report measure = ask(code.at("measure"));
    EXPECT_EQ(measure[2], InstrumentChannelCount) << "measure's channel count";
    EXPECT_EQ(measure[4] | measure[5] << 8, 4321) << "measure's time stamp";
    const Report set = ask(code.at("setOutputs"), {0x5A});
    EXPECT_EQ(outputs, 0x5A);
    EXPECT_EQ(set[2], 0x5A);
    outputs = 0x3C;
    EXPECT_EQ(ask(code.at("readOutputs"))[2], 0x3C);
    EXPECT_EQ(outputs, 0x3C);
    const Report echo = ask(code.at("echo"), {0x11, 0x22, 0x33});
    EXPECT_EQ(echo[2], 0x11);
    EXPECT_EQ(echo[4], 0x33);
    for (const auto& [name, value] : code) {
        const Report reply = ask(value);
        EXPECT_EQ(reply[0], value) << name;
        EXPECT_EQ(reply[1], InstrumentStatus::Ok) << name;
    }
}

TEST_F(AppProtocolTest, EveryOtherCodeIsUnknownToTheInstrument) {
    const std::string known = eval("dict values $::rova::protocol::codes");
    for (int value = 0; value < 256; ++value) {
        const bool named = eval("expr {" + std::to_string(value) + " in [dict values $::rova::protocol::codes]}") == "1";
        const std::uint8_t status = ask(value)[1];
        EXPECT_EQ(status, named ? InstrumentStatus::Ok : InstrumentStatus::UnknownCommand)
            << "code " << value << " (the dashboard's codes: " << known << ")";
    }
}

}  // namespace
}  // namespace Simulator
