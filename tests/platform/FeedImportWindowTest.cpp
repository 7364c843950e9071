#include "platform/qt/FeedImportWindow.h"

#include "base/Cp1252.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// The program behind the buttons as a test scripts it; an import left unscripted fails.
struct ScriptedImport : FeedImportActions {
    std::function<FeedImportList(const std::filesystem::path&)> read;
    std::function<bool(const std::vector<bool>&)> import;

    FeedImportList Read(const std::filesystem::path& file) override { return read(file); }
    bool Import(const std::vector<bool>& ticked) override { return import && import(ticked); }
};

FeedImportList TwoFeedsOneFailed() {
    FeedImportList list;
    list.feeds = {{"Le Lac (http://lac.fr/rss)", {"Crue du lac", "<b>Barques</b>"}},
                  {"Les Monts (http://mont.fr/rss)", {"Col ouvert"}}};
    list.failed = {{FromUtf8("Local (file:…)"), "Seuls les flux en http ou https sont lus."}};
    return list;
}

// Each feed that gives entries is listed ticked, with its headlines, as plain text; the feeds
// that failed are told with their reason; "Importer" passes on the ticks as they stand.
TEST(FeedImportWindow, ListsTheFeedsTickedAndImportsThoseStillTicked) {
    ScriptedImport actions;
    FeedImportWindow window;
    std::vector<std::filesystem::path> read;
    std::vector<std::vector<bool>> imported;
    bool importWorks = false;
    actions.read = [&](const std::filesystem::path& file) {
        read.push_back(file);
        return TwoFeedsOneFailed();
    };
    actions.import = [&](const std::vector<bool>& ticked) {
        imported.push_back(ticked);
        return importWorks;
    };
    window.SetActions(actions);
    window.ShowInFront();
    EXPECT_FALSE(window.ImportButton()->isEnabled());

    window.ReadFile("/tmp/abonnements.opml");
    EXPECT_EQ(read, std::vector<std::filesystem::path>{"/tmp/abonnements.opml"});
    ASSERT_EQ(window.Feeds()->count(), 2);
    EXPECT_EQ(window.Feeds()->item(0)->text(),
              QString::fromUtf8("Le Lac (http://lac.fr/rss)\n    Crue du lac\n    <b>Barques</b>"));
    EXPECT_EQ(window.Feeds()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(window.Failed()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Failed()->text(),
              QString::fromUtf8("Flux non importés :\nLocal (file:…) : Seuls les flux "
                                "en http ou https sont lus."));
    EXPECT_TRUE(window.ImportButton()->isEnabled());

    window.Feeds()->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(window.ImportButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible()) << "a failed import keeps the list";
    EXPECT_EQ(window.Feeds()->count(), 2);
    importWorks = true;
    QTest::mouseClick(window.ImportButton(), Qt::LeftButton);
    EXPECT_EQ(imported, (std::vector<std::vector<bool>>{{false, true}, {false, true}}));
    EXPECT_FALSE(window.isVisible());
}

// A file that is no list is told, and nothing is offered; a second file asked for while the
// first is read is not read.
TEST(FeedImportWindow, AFileThatCannotBeReadIsToldAndNothingOffered) {
    ScriptedImport actions;
    FeedImportWindow window;
    int reads = 0;
    actions.read = [&](const std::filesystem::path&) {
        ++reads;
        window.ReadFile("/tmp/autre.opml");
        FeedImportList list;
        list.fileError = "Ce fichier n'est pas une liste de flux OPML.";
        return list;
    };
    window.SetActions(actions);
    window.ReadFile("/tmp/page.html");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(window.Status()->text(), "Ce fichier n'est pas une liste de flux OPML.");
    EXPECT_EQ(window.Feeds()->count(), 0);
    EXPECT_FALSE(window.ImportButton()->isEnabled());
}

} // namespace
} // namespace zorvel
