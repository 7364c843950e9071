#include "app/Application.h"
#include "base/Cp1252.h"
#include "platform/fake/FakePlatform.h"
#include "support/ScriptedHttp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

// With no effect chosen by the preferences, the headline scrolls from where the window's
// design puts it, and every later text from the layout's start.
TEST(BandAtStart, TheFirstScrollStartsFromTheDesignedPlace) {
    test::TempFolder folder;
    folder.Write("Zorvel.ini", "SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:9/\r\nSEARCHTYPE=0\r\nCAPTION=Demo\r\n");
    FakePlatform platform;
    test::ScriptedHttp http;
    Application app(platform, folder.Path(), {http, http, http});
    ASSERT_TRUE(app.Start());
    const auto& headline = platform.band.headline;
    EXPECT_EQ(headline.text, FromUtf8("Obtention des données..."));
    EXPECT_EQ(headline.position.y, 40);
    EXPECT_EQ(platform.FindTimer("effect")->Interval(), 75);

    platform.Advance(75);
    EXPECT_EQ(headline.position.y, 39);
    platform.Advance(75 * 53);
    EXPECT_EQ(headline.position.y, 60) << "40 to -14 in 54 ticks, then from the start";
    EXPECT_EQ(app.Display().State().displayIndex, 1) << "the first cycle has seen the title entry";
}

} // namespace
} // namespace zorvel
