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

namespace rova_sim::testing {
namespace {

class CApi : public ::testing::Test {
protected:
    void use(const std::optional<std::string>& scenario_text, bool with_log = false) {
        SimulatorSettings settings;
        if (scenario_text) {
            settings.scenario_path = temp_file_path("world.scenario");
            std::ofstream(*settings.scenario_path, std::ios::binary) << *scenario_text;
        }
        if (with_log) {
            log_path_ = temp_file_path("api.log");
            std::remove(log_path_.c_str());
            settings.log_path = log_path_;
        }
        replace_current_world(settings, std::make_unique<FakeClock>(time_));
        scenario_path_ = settings.scenario_path.value_or("");
    }

    void TearDown() override {
        replace_current_world({}, std::make_unique<FakeClock>(time_));
        if (!scenario_path_.empty()) std::remove(scenario_path_.c_str());
        if (!log_path_.empty()) std::remove(log_path_.c_str());
    }

    std::vector<std::string> log_lines() const {
        std::ifstream file(log_path_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    FakeTime time_;
    std::string scenario_path_;
    std::string log_path_;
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
    EXPECT_NE(diagnostics.find(scenario_path_ + ":3: unterminated string"), std::string::npos)
        << diagnostics;
    EXPECT_NE(diagnostics.find("simulating no devices"), std::string::npos) << diagnostics;
    EXPECT_EQ(hid_enumerate(0, 0), nullptr);
    EXPECT_STRNE(hid_error(nullptr), L"Success");
    EXPECT_EQ(hid_open(0x04D8, 0x003F, nullptr), nullptr);
}

TEST_F(CApi, MissingScenarioFileIsReportedByName) {
    SimulatorSettings settings;
    settings.scenario_path = temp_file_path("does-not-exist.scenario");
    ::testing::internal::CaptureStderr();
    replace_current_world(settings, std::make_unique<FakeClock>(time_));
    const std::string diagnostics = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(diagnostics.find("cannot read scenario file '" + *settings.scenario_path + "'"),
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
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"open /sim/x", "unplug /sim/x",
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
}  // namespace rova_sim::testing
