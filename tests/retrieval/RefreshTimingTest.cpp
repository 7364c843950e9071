#include "retrieval/RefreshTiming.h"

#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>
#include <limits>

namespace zorvel {
namespace {

TEST(RefreshTiming, IntervalFitsATimer) {
    EXPECT_EQ(RefreshIntervalMs(1440), 86400000);
    EXPECT_EQ(RefreshIntervalMs(0), 0);
    EXPECT_EQ(RefreshIntervalMs(-3), 0);
    EXPECT_EQ(RefreshIntervalMs(1000000), std::numeric_limits<int>::max());
}

TEST(RefreshTiming, RefresherRestartsOnlyWhenTheIntervalChanges) {
    FakePlatform platform;
    int cycles = 0;
    const auto refresher =
        platform.CreateTimer("Refresher", 100, TimerStart::Running, [&cycles] { ++cycles; });
    Settings settings;
    settings.refresh = 10;
    FollowRefresh(*refresher, settings);
    platform.Advance(5 * 60000);
    FollowRefresh(*refresher, settings);
    platform.Advance(5 * 60000);
    EXPECT_EQ(cycles, 1) << "the same interval chosen again leaves the countdown running";

    platform.Advance(2 * 60000);
    settings.refresh = 120;
    FollowRefresh(*refresher, settings);
    platform.Advance(120 * 60000 - 1);
    EXPECT_EQ(cycles, 1);
    platform.Advance(1);
    EXPECT_EQ(cycles, 2) << "a new interval counts from the moment of the choice";
}

} // namespace
} // namespace zorvel
