#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fake_clock.h"
#include "instrument.h"
#include "world.h"

namespace Simulator::testing {

// A World made from scenario text, on fake time, logging to a fresh file.
class SimulatedWorld {
public:
    explicit SimulatedWorld(std::string_view scenarioText);
    ~SimulatedWorld();

    World& operator*() { return *world_; }
    World* operator->() { return world_.get(); }

    void advance(Millis duration) { time_.now += duration; }
    Millis now() const { return time_.now; }

    std::vector<std::string> logLines() const;

private:
    FakeTime time_;
    std::string logPath_;
    std::unique_ptr<World> world_;
};

// Writes a command the way the host does: report ID 0, code, parameters.
int sendCommand(World& world, hid_device* dev, std::uint8_t code,
                 std::vector<std::uint8_t> parameters = {});

// Reads once; on success returns the reply, otherwise an empty vector.
std::vector<std::uint8_t> readReply(World& world, hid_device* dev);

std::string tempFilePath(const std::string& stem);

}  // namespace Simulator::testing
