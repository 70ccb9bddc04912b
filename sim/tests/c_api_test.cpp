// The exported hidapi functions, on the process-wide simulator.
#include <hidapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "current_world.h"
#include "fake_clock.h"
#include "simulated_world.h"

namespace Simulator::testing {
namespace {

class CApi : public ::testing::Test {
protected:
    void use(const std::optional<std::string>& scenarioText, bool withLog = false) {
        SimulatorSettings settings;
        if (scenarioText) {
            settings.scenarioPath = tempFilePath("world.scenario");
            std::ofstream(*settings.scenarioPath, std::ios::binary) << *scenarioText;
        }
        if (withLog) {
            logPath_ = tempFilePath("api.log");
            std::remove(logPath_.c_str());
            settings.logPath = logPath_;
        }
        replaceCurrentWorld(settings, std::make_unique<FakeClock>(time_));
        scenarioPath_ = settings.scenarioPath.value_or("");
    }

    void TearDown() override {
        replaceCurrentWorld({}, std::make_unique<FakeClock>(time_));
        if (!scenarioPath_.empty()) std::remove(scenarioPath_.c_str());
        if (!logPath_.empty()) std::remove(logPath_.c_str());
    }

    std::vector<std::string> logLines() const {
        std::ifstream file(logPath_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    FakeTime time_;
    std::string scenarioPath_;
    std::string logPath_;
};

TEST_F(CApi, DefaultScenarioIsOneHealthyInstrument) {
    use(std::nullopt);
    ASSERT_EQ(hid_init(), 0);
    hid_device_info* list = hid_enumerate(0, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->path, "sim:0");
    EXPECT_EQ(list->vendor_id, 0x04D8);
    EXPECT_EQ(list->product_id, 0x003F);
    EXPECT_EQ(list->next, nullptr);
    hid_free_enumeration(list);

    hid_device* dev = hid_open(0x04D8, 0x003F, nullptr);
    ASSERT_NE(dev, nullptr);
    unsigned char report[65] = {0, 'I'};
    ASSERT_EQ(hid_write(dev, report, sizeof report), 65);
    unsigned char reply[256];
    ASSERT_EQ(hid_read_timeout(dev, reply, sizeof reply, 10), 64);
    EXPECT_EQ(reply[0], 'I');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply + 8)), "RM-4");
    wchar_t text[255];
    EXPECT_EQ(hid_get_manufacturer_string(dev, text, 255), 0);
    EXPECT_STREQ(text, L"Rova Instruments");
    EXPECT_STREQ(hid_error(dev), L"Success");
    EXPECT_EQ(hid_get_feature_report(dev, reply, sizeof reply), -1);
    EXPECT_STRNE(hid_error(dev), L"Success");
    hid_close(dev);
    EXPECT_EQ(hid_exit(), 0);
}

TEST_F(CApi, BadScenarioIsReportedOnStderrAndGivesNoDevices) {
    ::testing::internal::CaptureStderr();
    use(std::string("device a\nvendor-id 0x04d8\nserial \"unterminated\n"));
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find(scenarioPath_ + ":3: unterminated string"), std::string::npos)
        << diagnostics;
    EXPECT_NE(diagnostics.find("simulating no devices"), std::string::npos) << diagnostics;
    EXPECT_EQ(hid_enumerate(0, 0), nullptr);
    EXPECT_STRNE(hid_error(nullptr), L"Success");
    EXPECT_EQ(hid_open(0x04D8, 0x003F, nullptr), nullptr);
}

TEST_F(CApi, MissingScenarioFileIsReportedByName) {
    SimulatorSettings settings;
    settings.scenarioPath = tempFilePath("does-not-exist.scenario");
    ::testing::internal::CaptureStderr();
    replaceCurrentWorld(settings, std::make_unique<FakeClock>(time_));
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find("cannot read scenario file '" + *settings.scenarioPath + "'"),
              std::string::npos)
        << diagnostics;
    EXPECT_EQ(hid_enumerate(0, 0), nullptr);
}

TEST_F(CApi, LogFileGetsOneLinePerCall) {
    use(std::string("device /sim/x\nunplug-after-ops 1\n"), true);
    hid_device* dev = hid_open_path("/sim/x");
    ASSERT_NE(dev, nullptr);
    wchar_t text[4];
    EXPECT_EQ(hid_get_product_string(dev, text, 4), -1);
    hid_close(dev);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"open /sim/x", "unplug /sim/x",
                                                     "product /sim/x -1", "close /sim/x"}));
}

TEST_F(CApi, VersionMatchesTheHeader) {
    use(std::nullopt);
    const hid_api_version* version = hid_version();
    EXPECT_EQ(version->major, HID_API_VERSION_MAJOR);
    EXPECT_EQ(version->minor, HID_API_VERSION_MINOR);
    EXPECT_EQ(version->patch, HID_API_VERSION_PATCH);
    EXPECT_STREQ(hid_version_str(), HID_API_VERSION_STR);
}

}  // namespace
}  // namespace Simulator::testing
