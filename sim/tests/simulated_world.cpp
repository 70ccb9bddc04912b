#include "simulated_world.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "scenario_parser.h"

namespace Simulator::testing {

std::string tempFilePath(const std::string& stem) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name() + "_" + stem;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return ::testing::TempDir() + name;
}

SimulatedWorld::SimulatedWorld(std::string_view scenarioText)
    : logPath_(tempFilePath("events.log")) {
    ParseOutcome outcome = parseScenario(scenarioText, "test.scenario");
    EXPECT_TRUE(outcome.scenario) << outcome.error;
    std::remove(logPath_.c_str());
    EventLog log;
    EXPECT_TRUE(log.open(logPath_));
    world_ = std::make_unique<World>(outcome.scenario.value_or(Scenario{}),
                                     std::make_unique<FakeClock>(time_), std::move(log));
}

SimulatedWorld::~SimulatedWorld() {
    world_.reset();
    std::remove(logPath_.c_str());
}

std::vector<std::string> SimulatedWorld::logLines() const {
    std::ifstream file(logPath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

int sendCommand(World& world, hid_device* dev, std::uint8_t code,
                 std::vector<std::uint8_t> parameters) {
    std::vector<std::uint8_t> report(InstrumentReportSize + 1, 0);
    report[1] = code;
    for (std::size_t k = 0; k < parameters.size() && k + 2 < report.size(); ++k) {
        report[k + 2] = parameters[k];
    }
    return world.write(dev, report.data(), report.size());
}

std::vector<std::uint8_t> readReply(World& world, hid_device* dev) {
    std::vector<std::uint8_t> buffer(256, 0);
    const int result = world.read(dev, buffer.data(), buffer.size());
    buffer.resize(result > 0 ? static_cast<std::size_t>(result) : 0);
    return buffer;
}

}  // namespace Simulator::testing
