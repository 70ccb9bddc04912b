// The platform's file routines say how they failed in one shape: the
// outcome a caller acts on, and the system's reason, which messages quote.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

class PlatformResults : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ::testing::TempDir() + "rova-platform-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
        std::ofstream(folder + "/small") << "four";
        mkdir((folder + "/folder").c_str(), 0700);
        mkfifo((folder + "/fifo").c_str(), 0600);
    }
    void TearDown() override {
        for (const char* name : {"/small", "/fifo", "/replaced"}) std::remove((folder + name).c_str());
        rmdir((folder + "/folder").c_str());
        rmdir(folder.c_str());
    }
    std::string folder;
};

TEST_F(PlatformResults, ReadingAFileSaysWhyItWasNotRead) {
    const struct {
        const char* name;
        std::size_t limit;
        PlatformOutcome outcome;
        std::string reason;  // empty: not compared
    } cases[] = {
        {"/small", 4, PlatformOutcome::Done, ""},
        {"/small", 3, PlatformOutcome::TooLarge, ""},
        {"/folder", 4, PlatformOutcome::NotRegular, ""},
        {"/fifo", 4, PlatformOutcome::NotRegular, ""},
        {"/none", 4, PlatformOutcome::Missing, std::strerror(ENOENT)},
        {"/small/below", 4, PlatformOutcome::System, std::strerror(ENOTDIR)},
    };
    for (const auto& c : cases) {
        std::string bytes;
        PlatformFileInfo info;
        const PlatformResult read = platformReadRegularFile((folder + c.name).c_str(), c.limit, &bytes, &info);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(read.ok(), read.reason.empty()) << c.name << ": " << read.reason;
        if (!c.reason.empty()) EXPECT_EQ(read.reason, c.reason) << c.name;
        EXPECT_EQ(bytes, read.ok() ? "four" : "") << c.name;
    }
}

TEST_F(PlatformResults, ReplacingAFileSaysWhatFailed) {
    const struct {
        const char* name;
        PlatformOutcome outcome;
        std::string reason;
    } cases[] = {
        {"/replaced", PlatformOutcome::Done, ""},
        {"/folder", PlatformOutcome::NotRegular, "is a folder, device, pipe or socket, which is never replaced"},
        {"/none/replaced", PlatformOutcome::System,
         std::string("cannot create a new file in its folder: ") + std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        const PlatformResult replaced = platformReplaceFile((folder + c.name).c_str(), "new", 0600);
        EXPECT_EQ(replaced.outcome, c.outcome) << c.name;
        EXPECT_EQ(replaced.reason, c.reason) << c.name;
    }
    std::string bytes;
    PlatformFileInfo info;
    EXPECT_TRUE(platformReadRegularFile((folder + "/replaced").c_str(), 8, &bytes, &info).ok());
    EXPECT_EQ(bytes, "new");
}

}  // namespace
