#include "retrieval/TrayLamp.h"

#include "support/RowName.h"
#include "support/TrayStateNames.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace zorvel {
namespace {

class ShownLamps : public LampView {
public:
    void ShowLamp(TrayState state) override { shown.push_back(state); }
    std::vector<TrayState> shown;
};

// What the requesters tell the lamp, one letter each: W a whole cycle starts, A a cycle of added
// entries starts, F a request fails, E the cycle ends, D the script download ends.
struct LampStory {
    const char* name;
    std::string_view told;
    std::vector<TrayState> shown;
};

class TrayLampTest : public testing::TestWithParam<LampStory> {};

constexpr auto R = TrayState::Red, G = TrayState::Green, B = TrayState::Blue;

TEST_P(TrayLampTest, ShowsWhatTheRequestsCameTo) {
    ShownLamps view;
    TrayLamp lamp(view);
    for (const char event : GetParam().told) {
        switch (event) {
        case 'W':
            lamp.CycleStarted(CycleScope::WholeScript);
            break;
        case 'A':
            lamp.CycleStarted(CycleScope::AddedEntries);
            break;
        case 'F':
            lamp.RequestFailed();
            break;
        case 'E':
            lamp.CycleEnded();
            break;
        case 'D':
            lamp.DownloadEnded();
            break;
        default:
            FAIL() << "no such event: " << event;
        }
    }
    EXPECT_EQ(view.shown, GetParam().shown);
    EXPECT_EQ(lamp.State(), view.shown.empty() ? TrayState::NoPicture : view.shown.back());
}

INSTANTIATE_TEST_SUITE_P(
    TrayLamp, TrayLampTest,
    testing::Values(LampStory{"NothingToldShowsNothing", "", {}},
                    LampStory{"AWholeCycleThatWentWell", "WE", {G, B}},
                    // Shown again, so that the tip the view shows with it names the new failure.
                    LampStory{"EachFailureIsShown", "WFFE", {G, R, R}},
                    LampStory{"TheNextWholeCycleForgetsTheRed", "WFEWE", {G, R, G, B}},
                    LampStory{"AddedEntriesKeepTheRedOfTheCycleBefore", "WFEAE", {G, R, G, R}},
                    LampStory{"AddedEntriesAfterAGoodCycle", "WEAE", {G, B, G, B}},
                    LampStory{"AKeptRedDoesNotOutliveItsCycle", "WFEAEWE", {G, R, G, R, G, B}},
                    LampStory{"ADownloadTurnsBlueOnlyWhenNothingFailed", "WED", {G, B, B}},
                    LampStory{"AFailedDownloadStaysRed", "WEFD", {G, B, R}},
                    LampStory{"ADownloadLeavesTheCyclesRed", "WFED", {G, R}}),
    test::RowName{});

} // namespace
} // namespace zorvel
