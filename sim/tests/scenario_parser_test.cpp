#include "scenario_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace Simulator {
namespace {

Scenario parseOk(std::string_view text) {
    ParseOutcome outcome = parseScenario(text, "test.scenario");
    EXPECT_TRUE(outcome.scenario) << outcome.error;
    return outcome.scenario.value_or(Scenario{});
}

TEST(ScenarioParser, ReadsEveryDevicePropertyAndFault) {
    const Scenario scenario = parseOk(R"(# two devices, in enumeration order
device /sim/a
  vendor-id 0x1234
  product-id 4660          # decimal works too
  serial "SN \"7\" #1"
  manufacturer "Caf\u00e9 \U0001F321 Ω"
  product none
  release 0x0201
  interface -1
  usage-page 0x0001
  usage 6
  instrument no
  model "XY 9"
  firmware 2.10.255
  open-refused
  reply-after-reads 3
  reply-length 20 for-code 0x4d
  reply-after-ms 400
  write-fails 2 5
  read-fails always
  unplug-after-ops 10 replug-after-ms 3000
  unplug-every-ms 20000 for-ms 3000
device "/sim/b c"
  unplug-after-ops 4 replug-after-ops 2
  unplug-when-file "/tmp/a b/away" replug-when-file back
device sim:c
  unplug-after-ops 0 replug-when-file "/tmp/a b/go"
  unplug-when-file away
)");
    ASSERT_EQ(scenario.devices.size(), 3u);
    const DeviceSpec& a = scenario.devices[0];
    EXPECT_EQ(a.path, "/sim/a");
    EXPECT_EQ(a.vendorId, 0x1234);
    EXPECT_EQ(a.productId, 4660);
    EXPECT_EQ(a.serial, std::u32string(U"SN \"7\" #1"));
    EXPECT_EQ(a.manufacturer, std::u32string(U"Caf\u00e9 \U0001F321 \u03A9"));
    EXPECT_FALSE(a.product);
    EXPECT_EQ(a.release, 0x0201);
    EXPECT_EQ(a.interfaceNumber, -1);
    EXPECT_EQ(a.usagePage, 1);
    EXPECT_EQ(a.usage, 6);
    EXPECT_FALSE(a.instrument);
    EXPECT_EQ(a.model, "XY 9");
    EXPECT_EQ(a.firmware.major, 2);
    EXPECT_EQ(a.firmware.minor, 10);
    EXPECT_EQ(a.firmware.patch, 255);
    const Faults& f = a.faults;
    EXPECT_TRUE(f.openRefused);
    EXPECT_EQ(f.replyAfterReads, 3u);
    EXPECT_EQ(f.replyLength, 20u);
    EXPECT_EQ(f.replyLengthCode, std::optional<std::uint8_t>(0x4D));
    EXPECT_EQ(f.replyAfter, Millis(400));
    EXPECT_FALSE(f.writeFailures.always);
    EXPECT_EQ(f.writeFailures.callNumbers, (std::vector<std::uint64_t>{2, 5}));
    EXPECT_TRUE(f.readFailures.always);
    ASSERT_TRUE(f.unplugAfterOps);
    EXPECT_EQ(f.unplugAfterOps->afterOps, 10u);
    EXPECT_EQ(f.unplugAfterOps->replugAfter, Millis(3000));
    EXPECT_FALSE(f.unplugAfterOps->replugAfterOps);
    ASSERT_TRUE(f.unplugPeriodically);
    EXPECT_EQ(f.unplugPeriodically->period, Millis(20000));
    EXPECT_EQ(f.unplugPeriodically->away, Millis(3000));

    const DeviceSpec& b = scenario.devices[1];
    EXPECT_EQ(b.path, "/sim/b c");
    ASSERT_TRUE(b.faults.unplugAfterOps);
    EXPECT_EQ(b.faults.unplugAfterOps->replugAfterOps, 2u);
    EXPECT_FALSE(b.faults.unplugAfterOps->replugWhenFile);
    ASSERT_TRUE(b.faults.unplugWhenFile);
    EXPECT_EQ(b.faults.unplugWhenFile->unplugWhenFile, "/tmp/a b/away");
    EXPECT_EQ(b.faults.unplugWhenFile->replugWhenFile, std::optional<std::string>("back"));
    EXPECT_FALSE(a.faults.unplugWhenFile);
    const Faults& c = scenario.devices[2].faults;
    ASSERT_TRUE(c.unplugAfterOps);
    EXPECT_EQ(c.unplugAfterOps->afterOps, 0u);
    EXPECT_EQ(c.unplugAfterOps->replugWhenFile, std::optional<std::string>("/tmp/a b/go"));
    ASSERT_TRUE(c.unplugWhenFile);
    EXPECT_FALSE(c.unplugWhenFile->replugWhenFile);
    // Unspecified properties keep the healthy-instrument defaults.
    EXPECT_EQ(b.vendorId, InstrumentVendorId);
    EXPECT_TRUE(b.instrument);
    EXPECT_EQ(b.serial, DeviceSpec{}.serial);
    EXPECT_FALSE(b.faults.openRefused);
    EXPECT_FALSE(b.faults.replyLengthCode);
}

TEST(ScenarioParser, AcceptsEmptyTextCommentsCrlfAndByteOrderMark) {
    EXPECT_TRUE(parseOk("").devices.empty());
    EXPECT_TRUE(parseOk("# nothing\n\n   \t\n").devices.empty());
    const Scenario scenario = parseOk("\xEF\xBB\xBF" "device x\r\nserial \"A\"\r\n");
    ASSERT_EQ(scenario.devices.size(), 1u);
    EXPECT_EQ(scenario.devices[0].serial, std::u32string(U"A"));
}

TEST(ScenarioParser, ErrorNamesSourceAndLine) {
    const ParseOutcome outcome = parseScenario("device a\n\n  vendr 1\n", "lab/bad.scenario");
    EXPECT_FALSE(outcome.scenario);
    EXPECT_EQ(outcome.error, "lab/bad.scenario:3: unknown keyword 'vendr'");
}

struct BadScenario {
    const char* text;
    int line;
    const char* messagePart;
};

class ScenarioParserRejects : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioParserRejects, WithLineAndReason) {
    const BadScenario& bad = GetParam();
    const ParseOutcome outcome = parseScenario(bad.text, "s");
    ASSERT_FALSE(outcome.scenario);
    const std::string prefix = "s:" + std::to_string(bad.line) + ": ";
    EXPECT_EQ(outcome.error.rfind(prefix, 0), 0u) << outcome.error;
    EXPECT_NE(outcome.error.find(bad.messagePart), std::string::npos) << outcome.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioParserRejects,
    ::testing::Values(
        BadScenario{"serial x\n", 1, "must follow a 'device' line"},
        BadScenario{"device a\nvendor-id 0x10000\n", 2, "from 0 to 65535"},
        BadScenario{"device a\nvendor-id twelve\n", 2, "got 'twelve'"},
        BadScenario{"device a\nvendor-id\n", 2, "needs a vendor id"},
        BadScenario{"device a\nvendor-id 1 2\n", 2, "unexpected '2'"},
        BadScenario{"device a\ninterface -2\n", 2, "from -1 to 255"},
        BadScenario{"device a\nserial a\nserial b\n", 3, "given twice"},
        BadScenario{"device a\ndevice b\ndevice a\n", 3, "listed twice"},
        BadScenario{"device a\nproduct \"open\n", 2, "unterminated string"},
        BadScenario{"device a\nproduct \"a\\q\"\n", 2, "unknown escape"},
        BadScenario{"device a\nproduct \"\\u12\"\n", 2, "4 hex digits"},
        BadScenario{"device a\nproduct \"\\uD800\"\n", 2, "Unicode character"},
        BadScenario{"device a\nproduct \"\\u0000\"\n", 2, "not allowed"},
        BadScenario{"device a\nproduct \"\xC3\x28\"\n", 2, "not valid UTF-8"},
        BadScenario{"device a\nproduct ab\"c\"\n", 2, "quote may only start"},
        BadScenario{"device a\nproduct \"a\"b\n", 2, "space after the string"},
        BadScenario{"device a\ninstrument maybe\n", 2, "yes or no"},
        BadScenario{"device a\nmodel \"ABCDEFGHIJKLMNOPQ\"\n", 2, "at most 16"},
        BadScenario{"device a\nfirmware 1.2\n", 2, "like 1.2.3"},
        BadScenario{"device a\nfirmware 1.2.256\n", 2, "like 1.2.3"},
        BadScenario{"device a\nno-reply\nreply-after-ms 5\n", 3, "cannot be combined"},
        BadScenario{"device a\nwrite-fails 0\n", 2, "from 1 to"},
        BadScenario{"device a\nread-fails\n", 2, "needs 'always' or read numbers"},
        BadScenario{"device a\nunplug-after-ops 3 replug-after-ops\n", 2, "number of operations"},
        BadScenario{"device a\nunplug-after-ops 3 later\n", 2, "unexpected 'later'"},
        BadScenario{"device a\nunplug-every-ms 1000 200\n", 2, "needs 'for-ms <ms>'"},
        BadScenario{"device a\nunplug-every-ms 1000 for-ms 1000\n", 2, "shorter than the period"},
        BadScenario{"device a\nunplug-when-file\n", 2, "needs a file path"},
        BadScenario{"device a\nunplug-when-file x replug-when-file \"\"\n", 2, "needs a file path"},
        BadScenario{"device a\nunplug-after-ops 1 replug-when-file\n", 2, "needs a file path"},
        BadScenario{"device \"\"\n", 1, "needs a path"},
        BadScenario{"\"device\" a\n", 1, "start with a keyword"}));

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(ScenarioParser, ShippedExampleScenariosParse) {
    for (const char* name : {"healthy", "several-devices", "flaky-demo", "late-replies"}) {
        const std::string path = std::string(ROVA_SIM_SCENARIO_DIR) + "/" + name + ".scenario";
        const ParseOutcome outcome = parseScenario(readFile(path), path);
        EXPECT_TRUE(outcome.scenario) << outcome.error;
        if (outcome.scenario) {
            EXPECT_FALSE(outcome.scenario->devices.empty()) << name;
        }
    }
}

TEST(ScenarioParser, HealthyExampleSpellsOutTheDefaultScenario) {
    const Scenario example = parseOk(readFile(std::string(ROVA_SIM_SCENARIO_DIR) + "/healthy.scenario"));
    const Scenario fallback = defaultScenario();
    ASSERT_EQ(example.devices.size(), 1u);
    ASSERT_EQ(fallback.devices.size(), 1u);
    const DeviceSpec& e = example.devices[0];
    const DeviceSpec& d = fallback.devices[0];
    EXPECT_EQ(e.path, d.path);
    EXPECT_EQ(e.vendorId, d.vendorId);
    EXPECT_EQ(e.productId, d.productId);
    EXPECT_EQ(e.serial, d.serial);
    EXPECT_EQ(e.manufacturer, d.manufacturer);
    EXPECT_EQ(e.product, d.product);
    EXPECT_EQ(e.release, d.release);
    EXPECT_EQ(e.interfaceNumber, d.interfaceNumber);
    EXPECT_EQ(e.model, d.model);
    EXPECT_EQ(e.instrument, d.instrument);
}

}  // namespace
}  // namespace Simulator
