#include "platform/fake/FakePlatform.h"
#include "support/DroppedErrors.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace zorvel {
namespace {

// An error no handler caught ends that handler only: no message, and the next event runs.
TEST(Dispatch, AnErrorInAHandlerIsDroppedAndTheNextTickRuns) {
    FakePlatform platform;
    test::ExpectDroppedErrors dropped;
    int ticks = 0;
    auto timer = platform.CreateTimer("T", 100, TimerStart::Running, [&] {
        ++ticks;
        if (ticks == 1) throw std::runtime_error("first tick fails");
    });
    bool posted = false;
    platform.Post([] { throw 42; });
    platform.Post([&] { posted = true; });
    EXPECT_NO_THROW(platform.Advance(250));
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(platform.errors.empty());
    EXPECT_EQ(dropped.Count(), 2);
}

} // namespace
} // namespace zorvel
