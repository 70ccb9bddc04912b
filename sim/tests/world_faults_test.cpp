#include <gtest/gtest.h>

#include <cwchar>

#include "device_info.h"
#include "simulated_world.h"

namespace Simulator::testing {
namespace {

constexpr int HostPolls = 250;  // the host's DeviceCommand gives up after this many reads

// The host's DeviceCommand: write, go non-blocking, poll with 1 ms pauses.
std::vector<std::uint8_t> hostCommand(SimulatedWorld& world, hid_device* dev, std::uint8_t code,
                                       std::vector<std::uint8_t> parameters = {}) {
    if (sendCommand(*world, dev, code, std::move(parameters)) < 0) return {};
    world->setNonblocking(dev, 1);
    for (int poll = 0; poll < HostPolls; ++poll) {
        std::vector<std::uint8_t> reply = readReply(*world, dev);
        if (!reply.empty()) return reply;
        world.advance(Millis(1));
    }
    return {};
}

class ReplyAfterReads : public ::testing::TestWithParam<int> {};

TEST_P(ReplyAfterReads, EmptyReadsPrecedeTheReply) {
    const int delay = GetParam();
    SimulatedWorld world("device sim:0\nreply-after-reads " + std::to_string(delay) + "\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    world->setNonblocking(dev, 1);
    sendCommand(*world, dev, 'I');
    for (int read = 0; read < delay; ++read) EXPECT_TRUE(readReply(*world, dev).empty()) << read;
    const std::vector<std::uint8_t> reply = readReply(*world, dev);
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply[0], 'I');
    world->close(dev);
}

INSTANTIATE_TEST_SUITE_P(Delays, ReplyAfterReads, ::testing::Values(0, 1, 3, 249));

TEST(ReplyLength, AShortReplyIsReadAsItsFirstBytes) {
    SimulatedWorld world("device sim:0\nreply-length 20\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    const std::vector<std::uint8_t> reply = hostCommand(world, dev, 'I');
    ASSERT_EQ(reply.size(), 20u);
    EXPECT_EQ(reply[0], 'I');
    world->close(dev);
}

TEST(ReplyLength, ForACodeCutsOnlyTheRepliesToThatCommand) {
    SimulatedWorld world("device sim:0\nreply-length 12 for-code 0x4d\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    EXPECT_EQ(hostCommand(world, dev, 'I').size(), InstrumentReportSize);
    const std::vector<std::uint8_t> reply = hostCommand(world, dev, 'M');
    ASSERT_EQ(reply.size(), 12u);
    EXPECT_EQ(reply[0], 'M');
    world->close(dev);
}

TEST(LateReply, ArrivingAfterTheHostGaveUpIsReadByTheNextCommand) {
    SimulatedWorld world("device sim:0\nreply-after-ms 400\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    EXPECT_TRUE(hostCommand(world, dev, 'I').empty());
    world.advance(Millis(200));
    const std::vector<std::uint8_t> stale = hostCommand(world, dev, 'o');
    ASSERT_FALSE(stale.empty());
    EXPECT_EQ(stale[0], 'I');  // the host can tell by the echoed code
    world.advance(Millis(400));
    const std::vector<std::uint8_t> current = readReply(*world, dev);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current[0], 'o');
    world->close(dev);
}

TEST(LateReply, WithinThePollWindowIsAnsweredInTime) {
    SimulatedWorld world("device sim:0\nreply-after-ms 30\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    const std::vector<std::uint8_t> reply = hostCommand(world, dev, 'M');
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply[0], 'M');
    EXPECT_EQ(world.now(), Millis(30));
    world->close(dev);
}

TEST(Silence, NoReplyAndNonInstrumentsAcceptWritesButNeverAnswer) {
    for (const char* scenario : {"device a\nno-reply\n", "device a\ninstrument no\n"}) {
        SimulatedWorld world(scenario);
        hid_device* dev = world->openPath("a");
        EXPECT_EQ(sendCommand(*world, dev, 'I'), 65) << scenario;
        EXPECT_TRUE(hostCommand(world, dev, 'I').empty()) << scenario;
        world->close(dev);
    }
}

struct CallFailureCase {
    const char* scenario;
    std::vector<bool> writesSucceed;
};

class WriteFailures : public ::testing::TestWithParam<CallFailureCase> {};

TEST_P(WriteFailures, FollowTheScheduleAndSendNothing) {
    const CallFailureCase& c = GetParam();
    SimulatedWorld world(c.scenario);
    hid_device* dev = world->openPath("a");
    world->setNonblocking(dev, 1);
    for (std::size_t k = 0; k < c.writesSucceed.size(); ++k) {
        const bool ok = c.writesSucceed[k];
        EXPECT_EQ(sendCommand(*world, dev, 'o'), ok ? 65 : -1) << "write " << k + 1;
        if (!ok) {
            EXPECT_STREQ(world->error(dev), L"simulated write failure");
        }
        EXPECT_EQ(readReply(*world, dev).size(), ok ? InstrumentReportSize : 0u) << "write " << k + 1;
    }
    world->close(dev);
}

INSTANTIATE_TEST_SUITE_P(Schedules, WriteFailures,
                         ::testing::Values(CallFailureCase{"device a\n", {true, true, true}},
                                           CallFailureCase{"device a\nwrite-fails always\n",
                                                           {false, false, false}},
                                           CallFailureCase{"device a\nwrite-fails 2 3\n",
                                                           {true, false, false, true}}));

TEST(ReadFailure, FailsTheNthReadAndKeepsTheReplyQueued) {
    SimulatedWorld world("device a\nread-fails 2\n");
    hid_device* dev = world->openPath("a");
    world->setNonblocking(dev, 1);
    unsigned char buffer[64];
    EXPECT_EQ(world->read(dev, buffer, sizeof buffer), 0);
    sendCommand(*world, dev, 'o');
    EXPECT_EQ(world->read(dev, buffer, sizeof buffer), -1);
    EXPECT_STREQ(world->error(dev), L"simulated read failure");
    EXPECT_EQ(world->read(dev, buffer, sizeof buffer), 64);
    EXPECT_STREQ(world->error(dev), L"Success");
    world->close(dev);
}

int countListed(World& world) {
    DeviceInfoList list(world.enumerate(0x04D8, 0x003F));
    int count = 0;
    for (hid_device_info* d = list.get(); d != nullptr; d = d->next) ++count;
    return count;
}

TEST(UnplugAfterOperations, EverythingFailsUntilReplugAndTheOldHandleStaysDead) {
    // Operations 1-4 see the device, 5-7 do not, 8 on see it again.
    SimulatedWorld world("device sim:0\nunplug-after-ops 4 replug-after-ops 3\n");
    wchar_t text[255];
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);                     // 1
    const std::vector<std::uint8_t> switched = hostCommand(world, dev, 'O', {0xFF});  // 2-4
    ASSERT_EQ(switched.size(), InstrumentReportSize);
    EXPECT_EQ(switched[2], 0xFF);
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 255), -1);  // 5
    EXPECT_NE(std::wcsstr(world->error(dev), L"disconnected"), nullptr);
    EXPECT_EQ(countListed(*world), 0);                                           // 6
    EXPECT_EQ(world->open(0x04D8, 0x003F, nullptr), nullptr);                     // 7
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 255), -1);  // 8: stale handle
    world->close(dev);                                                            // 9
    hid_device* fresh = world->open(0x04D8, 0x003F, nullptr);                     // 10
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(world->getString(fresh, StringField::Manufacturer, text, 255), 0);
    const std::vector<std::uint8_t> outputs = hostCommand(world, fresh, 'o');
    ASSERT_EQ(outputs.size(), InstrumentReportSize);
    EXPECT_EQ(outputs[2], 0);  // powered down while away
    world->close(fresh);

    const std::vector<std::string> log = world.logLines();
    const std::vector<std::string> expectedMiddle = {
        "unplug sim:0",        "manufacturer sim:0 -1", "enumerate 04d8:003f 0",
        "open-failed 04d8:003f", "replug sim:0",        "manufacturer sim:0 -1",
        "close sim:0",         "open sim:0"};
    ASSERT_GE(log.size(), 4 + expectedMiddle.size());
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.begin() + 4 + expectedMiddle.size()),
              expectedMiddle);
}

TEST(UnplugAfterOperations, WritesAndReadsFailWhileAway) {
    SimulatedWorld world("device sim:0\nunplug-after-ops 2\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    EXPECT_EQ(sendCommand(*world, dev, 'I'), 65);
    EXPECT_EQ(sendCommand(*world, dev, 'I'), -1);
    unsigned char buffer[64];
    EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, 0), -1);  // queued reply lost too
    EXPECT_EQ(world->deviceInfo(dev), nullptr);
    world->close(dev);
}

TEST(UnplugAfterOperations, ReplugAfterADelay) {
    SimulatedWorld world("device sim:0\nunplug-after-ops 1 replug-after-ms 500\n");
    EXPECT_EQ(countListed(*world), 1);
    EXPECT_EQ(countListed(*world), 0);
    world.advance(Millis(499));
    EXPECT_EQ(countListed(*world), 0);
    world.advance(Millis(1));
    EXPECT_EQ(countListed(*world), 1);
}

TEST(PeriodicUnplug, KillsHandlesEvenWhenNobodyLookedWhileAway) {
    SimulatedWorld world("device sim:0\nunplug-every-ms 1000 for-ms 200\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    wchar_t text[8];
    world.advance(Millis(1050));  // away from 800 to 1000 ms, unobserved
    EXPECT_EQ(countListed(*world), 1);
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 8), -1);
    world->close(dev);
}

TEST(PeriodicUnplug, BlockingReadNoticesTheUnplugWhileWaiting) {
    SimulatedWorld world("device sim:0\nno-reply\nunplug-every-ms 1000 for-ms 200\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    unsigned char buffer[64];
    world.advance(Millis(700));
    EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, 500), -1);
    EXPECT_EQ(world.now(), Millis(800));
    world->close(dev);
}

// hidapi's hidraw backend, as seen on a real device: what a handle was told
// about its device stays told after an unplug; nothing else works.
TEST(BackendQuirks, RememberedStringsOutliveAnUnplug) {
    SimulatedWorld world("device sim:0\nremembers-strings\nunplug-after-ops 3\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);  // op 1
    hid_device* unasked = world->open(0x04D8, 0x003F, nullptr);  // op 2
    wchar_t text[32];
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 32), 0);  // op 3, then gone
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 32), 0);
    EXPECT_STREQ(text, L"Rova Instruments");
    EXPECT_NE(world->deviceInfo(dev), nullptr);
    EXPECT_EQ(world->getString(unasked, StringField::Manufacturer, text, 32), -1);
    EXPECT_EQ(sendCommand(*world, dev, 'I'), -1);
    EXPECT_EQ(countListed(*world), 0);
    world->close(dev);
    world->close(unasked);
}

// hidapi's libusb backend: each reply is followed by an empty report, which
// a read returns as 0 bytes at once, blocking or not.
TEST(BackendQuirks, EmptyReportAfterEachReply) {
    SimulatedWorld world("device sim:0\nempty-report-after-reply\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    unsigned char buffer[64];
    for (std::uint8_t code : {'I', 'o'}) {
        sendCommand(*world, dev, code);
        if (code == 'o') {
            EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, 500), 0);  // the empty report of 'I'
        }
        EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, 500), 64);
        EXPECT_EQ(buffer[0], code);
    }
    EXPECT_EQ(world.now(), Millis(0));
    world->setNonblocking(dev, 1);
    EXPECT_EQ(world->read(dev, buffer, sizeof buffer), 0);
    world->close(dev);
}

}  // namespace
}  // namespace Simulator::testing
