#include "plug_schedule.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace Simulator {
namespace {

Faults opsUnplug(std::uint64_t after, std::optional<std::uint64_t> replugOps,
                  std::optional<Millis> replugDelay) {
    Faults faults;
    faults.unplugAfterOps = OpsUnplug{after, replugOps, replugDelay, std::nullopt};
    return faults;
}

TEST(PlugSchedule, AlwaysAttachedWithoutUnplugFaults) {
    PlugSchedule plug{Faults{}};
    for (std::uint64_t op = 1; op < 50; ++op) {
        plug.observe(op, Millis(op * 1000));
        EXPECT_TRUE(plug.attached(op, Millis(op * 1000)));
        EXPECT_EQ(plug.generation(op, Millis(op * 1000)), 0u);
    }
}

TEST(PlugSchedule, UnplugAfterOperationsThenReplugAfterOperations) {
    // Attached for operations 1-3, away for 4-5, back from 6 on.
    PlugSchedule plug{opsUnplug(3, 2, std::nullopt)};
    const bool expected[] = {true, true, true, false, false, true, true};
    for (std::uint64_t op = 1; op <= 7; ++op) {
        plug.observe(op, Millis(0));
        EXPECT_EQ(plug.attached(op, Millis(0)), expected[op - 1]) << "operation " << op;
    }
    EXPECT_NE(plug.generation(6, Millis(0)), plug.generation(3, Millis(0)));
}

TEST(PlugSchedule, ReplugDelayRunsFromTheFirstOperationThatSawTheUnplug) {
    PlugSchedule plug{opsUnplug(1, std::nullopt, Millis(500))};
    plug.observe(1, Millis(0));
    EXPECT_TRUE(plug.attached(1, Millis(0)));
    // A long pause before operation 2 does not swallow the unplug.
    plug.observe(2, Millis(10000));
    EXPECT_FALSE(plug.attached(2, Millis(10000)));
    plug.observe(3, Millis(10499));
    EXPECT_FALSE(plug.attached(3, Millis(10499)));
    plug.observe(4, Millis(10500));
    EXPECT_TRUE(plug.attached(4, Millis(10500)));
}

TEST(PlugSchedule, UnplugWithoutReplugIsForever) {
    PlugSchedule plug{opsUnplug(0, std::nullopt, std::nullopt)};
    plug.observe(1, Millis(0));
    EXPECT_FALSE(plug.attached(1, Millis(0)));
    EXPECT_FALSE(plug.attached(1000000, Millis(100000000)));
}

TEST(PlugSchedule, PeriodicUnplugIsAwayForTheLastPartOfEachPeriod) {
    Faults faults;
    faults.unplugPeriodically = PeriodicUnplug{Millis(20000), Millis(3000)};
    PlugSchedule plug{faults};
    struct Moment {
        int ms;
        bool attached;
        std::uint64_t generation;
    };
    for (const Moment m : {Moment{0, true, 0}, Moment{16999, true, 0}, Moment{17000, false, 1},
                           Moment{19999, false, 1}, Moment{20000, true, 1},
                           Moment{37000, false, 2}, Moment{40001, true, 2}}) {
        EXPECT_EQ(plug.attached(1, Millis(m.ms)), m.attached) << m.ms << " ms";
        EXPECT_EQ(plug.generation(1, Millis(m.ms)), m.generation) << m.ms << " ms";
    }
}

// A test's own switch file, absent until the test makes it.
class FileSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "rova-sim-switch-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::remove(path_.c_str());
    }
    void TearDown() override { std::remove(path_.c_str()); }
    void makeFile() { std::ofstream(path_) << "go\n"; }

    std::string path_;
};

TEST_F(FileSwitchTest, ReplugWhenFileWaitsForTheFileHoweverLongThatTakes) {
    // Away from the start (after operation 0) until the file is made.
    Faults faults;
    faults.unplugAfterOps = OpsUnplug{0, std::nullopt, std::nullopt, path_};
    PlugSchedule plug{faults};
    for (std::uint64_t op = 1; op <= 5; ++op) {
        plug.observe(op, Millis(op * 600000));
        EXPECT_FALSE(plug.attached(op, Millis(op * 600000))) << "operation " << op;
    }
    const std::uint64_t away = plug.generation(5, Millis(3000000));
    makeFile();
    plug.observe(6, Millis(3600000));
    EXPECT_TRUE(plug.attached(6, Millis(3600000)));
    EXPECT_EQ(plug.generation(6, Millis(3600000)), away);
    // Seen once is enough: the device stays plugged in.
    std::remove(path_.c_str());
    plug.observe(7, Millis(7200000));
    EXPECT_TRUE(plug.attached(7, Millis(7200000)));
}

TEST_F(FileSwitchTest, ReplugFileMadeEarlyStillLetsOneOperationSeeTheUnplug) {
    makeFile();
    Faults faults;
    faults.unplugAfterOps = OpsUnplug{2, std::nullopt, std::nullopt, path_};
    PlugSchedule plug{faults};
    const bool expected[] = {true, true, false, true};
    for (std::uint64_t op = 1; op <= 4; ++op) {
        plug.observe(op, Millis(0));
        EXPECT_EQ(plug.attached(op, Millis(0)), expected[op - 1]) << "operation " << op;
    }
}

TEST_F(FileSwitchTest, UnplugWhenFileThenReplugWhenAnother) {
    const std::string replug = path_ + ".back";
    std::remove(replug.c_str());
    Faults faults;
    faults.unplugWhenFile = FileUnplug{path_, replug};
    PlugSchedule plug{faults};
    struct Step {
        const char* make;  // the file made before the operation, if any
        bool attached;
        std::uint64_t generation;
    };
    const Step steps[] = {{nullptr, true, 0}, {nullptr, true, 0}, {"unplug", false, 1},
                          {nullptr, false, 1}, {"replug", true, 1}, {nullptr, true, 1}};
    std::uint64_t op = 0;
    for (const Step& step : steps) {
        ++op;
        if (step.make != nullptr) std::ofstream(std::string(step.make) == "unplug" ? path_ : replug) << "x";
        // An hour between operations: only the files count.
        const Millis now(op * 3600000);
        plug.observe(op, now);
        EXPECT_EQ(plug.attached(op, now), step.attached) << "operation " << op;
        EXPECT_EQ(plug.generation(op, now), step.generation) << "operation " << op;
    }
    std::remove(replug.c_str());
}

TEST_F(FileSwitchTest, UnplugWhenFileWithoutReplugIsForGood) {
    Faults faults;
    faults.unplugWhenFile = FileUnplug{path_, std::nullopt};
    PlugSchedule plug{faults};
    plug.observe(1, Millis(0));
    EXPECT_TRUE(plug.attached(1, Millis(0)));
    makeFile();
    plug.observe(2, Millis(5));
    // Looked for at most every few ms: not yet at 5 ms, at 10 ms.
    EXPECT_TRUE(plug.attached(2, Millis(5)));
    plug.observe(3, Millis(10));
    EXPECT_FALSE(plug.attached(3, Millis(10)));
    std::remove(path_.c_str());
    plug.observe(4, Millis(2000000));
    EXPECT_FALSE(plug.attached(4, Millis(2000000)));
}

}  // namespace
}  // namespace Simulator
