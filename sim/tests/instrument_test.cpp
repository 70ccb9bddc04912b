#include "instrument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Simulator {
namespace {

Report request(std::uint8_t code, std::initializer_list<std::uint8_t> parameters = {}) {
    Report r{};
    r[0] = code;
    std::size_t k = 1;
    for (const std::uint8_t p : parameters) r[k++] = p;
    return r;
}

std::int32_t le32(const Report& reply, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k) value |= std::uint32_t{reply[offset + k]} << (8 * k);
    return static_cast<std::int32_t>(value);
}

std::string textField(const Report& reply, std::size_t offset) {
    std::string text;
    for (std::size_t k = offset; k < offset + 16 && reply[k] != 0; ++k) {
        text.push_back(static_cast<char>(reply[k]));
    }
    return text;
}

struct InstrumentTest : ::testing::Test {
    Report ask(const Report& r, Millis at = Millis(0)) { return respond(r, device, at, outputs); }
    DeviceSpec device;
    std::uint8_t outputs = 0;
};

TEST_F(InstrumentTest, IdentifyCarriesFirmwareModelAndSerial) {
    device.firmware = {1, 4, 2};
    device.model = "RM-4";
    device.serial = U"SN-\u00b5-0123456789ABCDEF";  // too long, and not all ASCII
    const Report reply = ask(request(InstrumentCommand::Identify));
    EXPECT_EQ(reply[0], 'I');
    EXPECT_EQ(reply[1], InstrumentStatus::Ok);
    EXPECT_EQ(reply[2], 1);
    EXPECT_EQ(reply[3], 4);
    EXPECT_EQ(reply[4], 2);
    EXPECT_EQ(reply[5], InstrumentChannelCount);
    EXPECT_EQ(textField(reply, 8), "RM-4");
    EXPECT_EQ(textField(reply, 24), "SN-?-0123456789A");
    EXPECT_EQ(reply[40], 0);
}

TEST_F(InstrumentTest, MeasureReportsTimestampAndFixedPointChannels) {
    const Report reply = ask(request(InstrumentCommand::Measure), Millis(123456));
    EXPECT_EQ(reply[0], 'M');
    EXPECT_EQ(reply[1], InstrumentStatus::Ok);
    EXPECT_EQ(reply[2], InstrumentChannelCount);
    EXPECT_EQ(le32(reply, 4), 123456);
    const Readings expected = readingsAt(Millis(123456), 0);
    EXPECT_EQ(le32(reply, 8), expected.temperatureCentiCelsius);
    EXPECT_EQ(le32(reply, 12), expected.pressureCentiKilopascal);
    EXPECT_EQ(le32(reply, 16), expected.voltageMillivolt);
    EXPECT_EQ(le32(reply, 20), expected.currentMicroampere);
}

TEST(Readings, StayPlausibleAndChangeSmoothly) {
    Readings previous = readingsAt(Millis(0), 0);
    for (Millis t(100); t <= Millis(180000); t += Millis(100)) {
        const Readings r = readingsAt(t, 0);
        EXPECT_GE(r.temperatureCentiCelsius, 2000);
        EXPECT_LE(r.temperatureCentiCelsius, 2500);
        EXPECT_GE(r.pressureCentiKilopascal, 9900);
        EXPECT_LE(r.pressureCentiKilopascal, 10400);
        EXPECT_GE(r.voltageMillivolt, 11500);
        EXPECT_LE(r.voltageMillivolt, 12500);
        EXPECT_GE(r.currentMicroampere, 35000);
        EXPECT_LE(r.currentMicroampere, 45000);
        // Per 100 ms: at most 0.05 degC, 0.02 kPa, 10 mV, 0.1 mA.
        EXPECT_LE(std::abs(r.temperatureCentiCelsius - previous.temperatureCentiCelsius), 5);
        EXPECT_LE(std::abs(r.pressureCentiKilopascal - previous.pressureCentiKilopascal), 2);
        EXPECT_LE(std::abs(r.voltageMillivolt - previous.voltageMillivolt), 10);
        EXPECT_LE(std::abs(r.currentMicroampere - previous.currentMicroampere), 100);
        previous = r;
    }
    EXPECT_NE(readingsAt(Millis(0), 0).temperatureCentiCelsius,
              readingsAt(Millis(15000), 0).temperatureCentiCelsius);
}

TEST(Readings, EachOutputSwitchedOnDrawsCurrentAndSagsTheSupply) {
    const Readings off = readingsAt(Millis(5000), 0x00);
    const Readings threeOn = readingsAt(Millis(5000), 0b1001'0001);
    EXPECT_EQ(threeOn.currentMicroampere - off.currentMicroampere, 75000);
    EXPECT_EQ(off.voltageMillivolt - threeOn.voltageMillivolt, 90);
    EXPECT_EQ(threeOn.temperatureCentiCelsius, off.temperatureCentiCelsius);
}

TEST_F(InstrumentTest, SetOutputsChangesStateAndReadOutputsReportsIt) {
    const Report set = ask(request(InstrumentCommand::SetOutputs, {0xA5}));
    EXPECT_EQ(set[0], 'O');
    EXPECT_EQ(set[1], InstrumentStatus::Ok);
    EXPECT_EQ(set[2], 0xA5);
    EXPECT_EQ(outputs, 0xA5);
    const Report read = ask(request(InstrumentCommand::ReadOutputs));
    EXPECT_EQ(read[0], 'o');
    EXPECT_EQ(read[2], 0xA5);
}

TEST_F(InstrumentTest, EchoReturnsTheParameterBytes) {
    Report r = request(InstrumentCommand::Echo);
    for (std::size_t k = 1; k < InstrumentReportSize; ++k) r[k] = static_cast<std::uint8_t>(k * 3);
    const Report reply = ask(r);
    EXPECT_EQ(reply[0], 'E');
    EXPECT_EQ(reply[1], InstrumentStatus::Ok);
    for (std::size_t k = 2; k < InstrumentReportSize; ++k) EXPECT_EQ(reply[k], r[k - 1]) << k;
}

TEST_F(InstrumentTest, UnknownCodeIsEchoedWithAnErrorStatus) {
    for (const std::uint8_t code : {std::uint8_t{0x00}, std::uint8_t{'i'}, std::uint8_t{0xFF}}) {
        outputs = 0x0F;
        const Report reply = ask(request(code, {1, 2, 3}));
        EXPECT_EQ(reply[0], code);
        EXPECT_EQ(reply[1], InstrumentStatus::UnknownCommand);
        for (std::size_t k = 2; k < InstrumentReportSize; ++k) EXPECT_EQ(reply[k], 0) << k;
        EXPECT_EQ(outputs, 0x0F);
    }
}

}  // namespace
}  // namespace Simulator
