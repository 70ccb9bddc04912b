#include <gtest/gtest.h>

#include <cwchar>

#include "device_info.h"
#include "simulated_world.h"
#include "wide_string.h"

namespace Simulator::testing {
namespace {

constexpr const char* ThreeDevices = R"(
device /sim/first
  serial "A-1"
device /sim/other
  vendor-id 0x1234
  product-id 0x0001
  instrument no
device /sim/second
  serial "B-2"
  manufacturer none
  product "Gauge \U0001F321"
  interface -1
)";

std::vector<std::string> pathsOf(hid_device_info* list) {
    std::vector<std::string> paths;
    for (hid_device_info* d = list; d != nullptr; d = d->next) paths.push_back(d->path);
    return paths;
}

struct EnumerationCase {
    std::uint16_t vendorId;
    std::uint16_t productId;
    std::vector<std::string> expected;
};

class Enumeration : public ::testing::TestWithParam<EnumerationCase> {};

TEST_P(Enumeration, ListsMatchingDevicesInScenarioOrder) {
    SimulatedWorld world(ThreeDevices);
    const EnumerationCase& c = GetParam();
    DeviceInfoList list(world->enumerate(c.vendorId, c.productId));
    EXPECT_EQ(pathsOf(list.get()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, Enumeration,
    ::testing::Values(
        EnumerationCase{0, 0, {"/sim/first", "/sim/other", "/sim/second"}},
        EnumerationCase{0x04D8, 0, {"/sim/first", "/sim/second"}},
        EnumerationCase{0, 0x0001, {"/sim/other"}},
        EnumerationCase{0x04D8, 0x003F, {"/sim/first", "/sim/second"}},
        EnumerationCase{0x04D8, 0x0001, {}},
        EnumerationCase{0x9999, 0, {}}));

TEST(EnumerationFields, CarryTheScenarioValuesAndNullForMissingStrings) {
    SimulatedWorld world(ThreeDevices);
    DeviceInfoList list(world->enumerate(0x04D8, 0x003F));
    ASSERT_NE(list, nullptr);
    const hid_device_info& first = *list;
    EXPECT_EQ(first.vendor_id, 0x04D8);
    EXPECT_EQ(first.product_id, 0x003F);
    EXPECT_STREQ(first.serial_number, L"A-1");
    EXPECT_STREQ(first.manufacturer_string, L"Rova Instruments");
    EXPECT_EQ(first.release_number, 0x0100);
    EXPECT_EQ(first.interface_number, 0);
    EXPECT_EQ(first.usage_page, 0xFF00);
    EXPECT_EQ(first.bus_type, HID_API_BUS_USB);
    ASSERT_NE(first.next, nullptr);
    const hid_device_info& second = *first.next;
    EXPECT_EQ(second.manufacturer_string, nullptr);
    EXPECT_EQ(std::wstring(second.product_string), toWide(U"Gauge \U0001F321"));
    EXPECT_EQ(second.interface_number, -1);
    EXPECT_EQ(second.next, nullptr);
}

struct OpenCase {
    const char* name;
    const char* scenario;
    const wchar_t* serial;
    const char* expectedPath;  // nullptr: the open fails
    const char* expectedLog;
};

class OpenByIds : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenByIds, PicksTheFirstAttachedMatch) {
    const OpenCase& c = GetParam();
    SimulatedWorld world(c.scenario);
    hid_device* dev = world->open(0x04D8, 0x003F, c.serial);
    if (c.expectedPath == nullptr) {
        EXPECT_EQ(dev, nullptr);
        EXPECT_STRNE(world->error(nullptr), L"Success");
    } else {
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(std::string(world->deviceInfo(dev)->path), c.expectedPath);
        EXPECT_STREQ(world->error(nullptr), L"Success");
    }
    ASSERT_FALSE(world.logLines().empty());
    EXPECT_EQ(world.logLines().front(), c.expectedLog);
    if (dev != nullptr) world->close(dev);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenByIds,
    ::testing::Values(
        OpenCase{"FirstOfTwo", ThreeDevices, nullptr, "/sim/first", "open /sim/first"},
        OpenCase{"BySerial", ThreeDevices, L"B-2", "/sim/second", "open /sim/second"},
        OpenCase{"UnknownSerial", ThreeDevices, L"C-3", nullptr, "open-failed 04d8:003f"},
        OpenCase{"NoMatch", "device x\nvendor-id 1\n", nullptr, nullptr, "open-failed 04d8:003f"},
        // Like hidapi, a refused first match is not passed over for the next.
        OpenCase{"FirstRefused", "device a\nopen-refused\ndevice b\n", nullptr, nullptr,
                 "open-refused a"},
        OpenCase{"FirstUnplugged", "device a\nunplug-after-ops 0\ndevice b\n", nullptr, "b",
                 "unplug a"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OpenPath, OpensTheNamedDeviceOnly) {
    SimulatedWorld world(ThreeDevices);
    hid_device* dev = world->openPath("/sim/other");
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(world->deviceInfo(dev)->vendor_id, 0x1234);
    EXPECT_EQ(world->openPath("/sim/none"), nullptr);
    EXPECT_EQ(world->openPath(nullptr), nullptr);
    world->close(dev);
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"open /sim/other", "device-info /sim/other 0",
                                        "open-failed /sim/none", "open-failed", "close /sim/other"}));
}

TEST(Reading, NonblockingReadGivesZeroUntilTheReplyIsThere) {
    SimulatedWorld world("device sim:0\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    ASSERT_EQ(world->setNonblocking(dev, 1), 0);
    EXPECT_TRUE(readReply(*world, dev).empty());
    ASSERT_EQ(sendCommand(*world, dev, 'o'), 65);
    const std::vector<std::uint8_t> reply = readReply(*world, dev);
    ASSERT_EQ(reply.size(), InstrumentReportSize);
    EXPECT_EQ(reply[0], 'o');
    EXPECT_TRUE(readReply(*world, dev).empty());
    world->close(dev);
}

TEST(Reading, ShortBufferGetsTheStartOfTheReport) {
    SimulatedWorld world("device sim:0\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    sendCommand(*world, dev, 'E', {7, 8, 9});
    unsigned char buffer[4] = {};
    EXPECT_EQ(world->readTimeout(dev, buffer, 3, 0), 3);
    EXPECT_EQ(buffer[0], 'E');
    EXPECT_EQ(buffer[2], 7);
    EXPECT_EQ(buffer[3], 0);
    world->close(dev);
}

TEST(Reading, BlockingReadWaitsForADelayedReply) {
    SimulatedWorld world("device sim:0\nreply-after-ms 300\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    sendCommand(*world, dev, 'I');
    unsigned char buffer[64];
    EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, 100), 0);
    EXPECT_EQ(world.now(), Millis(100));
    EXPECT_EQ(world->read(dev, buffer, sizeof buffer), 64);  // blocking is the default mode
    EXPECT_EQ(buffer[0], 'I');
    EXPECT_EQ(world.now(), Millis(300));
    world->close(dev);
}

TEST(Reading, BlockingReadWithoutAnyReplyGivesUpAtTheLimit) {
    SimulatedWorld world("device sim:0\nno-reply\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    sendCommand(*world, dev, 'I');
    unsigned char buffer[64];
    EXPECT_EQ(world->readTimeout(dev, buffer, sizeof buffer, -1), 0);
    EXPECT_EQ(world.now(), BlockingReadLimit);
    world->close(dev);
}

TEST(Reading, EveryOpenHandleOfTheDeviceGetsTheReply) {
    SimulatedWorld world("device sim:0\n");
    hid_device* held = world->open(0x04D8, 0x003F, nullptr);
    hid_device* trial = world->open(0x04D8, 0x003F, nullptr);
    sendCommand(*world, held, 'o');
    world->setNonblocking(held, 1);
    world->setNonblocking(trial, 1);
    EXPECT_EQ(readReply(*world, trial).size(), InstrumentReportSize);
    EXPECT_EQ(readReply(*world, held).size(), InstrumentReportSize);
    world->close(trial);
    world->close(held);
}

TEST(Reading, QueueKeepsTheNewestReportsWhenFull) {
    SimulatedWorld world("device sim:0\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    world->setNonblocking(dev, 1);
    const int writes = static_cast<int>(MaxQueuedReports) + 6;
    for (int k = 0; k < writes; ++k) sendCommand(*world, dev, 'E', {static_cast<std::uint8_t>(k)});
    for (int k = writes - static_cast<int>(MaxQueuedReports); k < writes; ++k) {
        const std::vector<std::uint8_t> reply = readReply(*world, dev);
        ASSERT_EQ(reply.size(), InstrumentReportSize);
        EXPECT_EQ(reply[2], k);
    }
    EXPECT_TRUE(readReply(*world, dev).empty());
    world->close(dev);
}

struct WriteCase {
    const char* name;
    std::vector<std::uint8_t> report;
    int expected;
};

class WriteArguments : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteArguments, AreCheckedBeforeTheDeviceSeesThem) {
    SimulatedWorld world("device sim:0\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    const WriteCase& c = GetParam();
    EXPECT_EQ(world->write(dev, c.report.data(), c.report.size()), c.expected);
    EXPECT_EQ(c.expected < 0, std::wcscmp(world->error(dev), L"Success") != 0);
    world->close(dev);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteArguments,
    ::testing::Values(WriteCase{"FullReport", std::vector<std::uint8_t>(65, 0), 65},
                      WriteCase{"ShortReportIsPadded", {0, 'I'}, 2},
                      WriteCase{"Empty", {}, -1},
                      WriteCase{"TooLong", std::vector<std::uint8_t>(66, 0), -1},
                      WriteCase{"NumberedReport", {1, 'I'}, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Strings, AreTruncatedToTheBufferWithANul) {
    SimulatedWorld world("device sim:0\nproduct \"Gauge\"\nmanufacturer none\n");
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    EXPECT_EQ(world->getString(dev, StringField::Product, buffer, 4), 0);
    EXPECT_STREQ(buffer, L"Gau");
    EXPECT_EQ(buffer[4], L'#');
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(world->getString(dev, StringField::Serial, buffer, 0), -1);
    EXPECT_EQ(world->getIndexedString(dev, 2, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"Gauge");
    EXPECT_EQ(world->getIndexedString(dev, 3, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"RM4-000");
    EXPECT_EQ(world->getIndexedString(dev, 4, buffer, 8), -1);
    EXPECT_NE(std::wcsstr(world->error(dev), L"index 4"), nullptr);
    world->close(dev);
}

TEST(InvalidHandles, FailWithoutTouchingAnyDevice) {
    SimulatedWorld world("device sim:0\n");
    unsigned char data[65] = {};
    wchar_t text[8];
    EXPECT_EQ(world->write(nullptr, data, sizeof data), -1);
    EXPECT_EQ(world->read(nullptr, data, sizeof data), -1);
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    world->close(dev);
    EXPECT_EQ(world->getString(dev, StringField::Manufacturer, text, 8), -1);  // closed
    EXPECT_STREQ(world->error(dev), L"Invalid device handle");
    world->close(nullptr);
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"invalid-handle write", "invalid-handle read",
                                        "open sim:0", "close sim:0",
                                        "invalid-handle manufacturer"}));
}

TEST(EventLog, RecordsAHostSessionLineByLine) {
    SimulatedWorld world("device sim:0\n");
    // What the host's DeviceList, DeviceConnect and DeviceCommand do.
    DeviceInfoList list(world->enumerate(0, 0));
    world->close(world->open(0x04D8, 0x003F, nullptr));
    hid_device* dev = world->open(0x04D8, 0x003F, nullptr);
    wchar_t probe[255];
    world->getString(dev, StringField::Manufacturer, probe, 255);
    sendCommand(*world, dev, 'O', {0x81});
    world->setNonblocking(dev, 1);
    const std::vector<std::uint8_t> reply = readReply(*world, dev);
    ASSERT_FALSE(reply.empty());

    const std::string written = "004f81" + std::string(124, '0');
    const std::string answer = "4f0081" + std::string(122, '0');
    EXPECT_EQ(world.logLines(),
              (std::vector<std::string>{"enumerate 0000:0000 1", "open sim:0", "close sim:0",
                                        "open sim:0", "manufacturer sim:0 0",
                                        "write sim:0 65 " + written, "nonblocking sim:0 1",
                                        "read sim:0 64 " + answer}));
    world->close(dev);
}

}  // namespace
}  // namespace Simulator::testing
