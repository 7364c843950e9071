/*
 * Drives the dialog that adds a page with simulated keys and clicks, while scripted callbacks play
 * the program behind its buttons. A test fills a ScriptedActions, hands it over with SetActions,
 * shows the window, then checks both what the widgets show and what the callbacks recorded in
 * local vectors. The simulated events are handled before the next statement runs, so each
 * expectation can follow its click directly. Text goes to the callbacks as std::string, made here
 * with FromUtf8, and is read from the widgets as QString.
 */
#include "platform/qt/NewPageWindow.h"

#include "base/Cp1252.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvel {
namespace {

// Typed as a user types it; keyClicks takes ASCII only.
void Type(QWidget* field, const QString& text) {
    // Each QChar is sent as a press and a release that carry the text but no known key code. A
    // character outside the basic plane would arrive as two halves, so keep to accented letters
    // and the like.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The program behind the buttons as a test scripts it; an Add left unscripted fails.
struct ScriptedActions : NewPageActions {
    // May stay empty: ReadHeadlines then answers with a blank NewPageHeadlines, so a test about
    // something else need not script it.
    std::function<NewPageHeadlines(const std::string&)> readHeadlines;
    // Has no fallback: calling an empty std::function throws std::bad_function_call, so set it
    // before anything that asks for a suggestion.
    std::function<NewPageCheck(const NewPageFields&)> suggest;
    std::function<bool(const NewPageFields&)> add;
    std::function<void()> closed;

    NewPageHeadlines ReadHeadlines(const std::string& address) override {
        return readHeadlines ? readHeadlines(address) : NewPageHeadlines{};
    }
    NewPageCheck Suggest(const NewPageFields& fields) override { return suggest(fields); }
    bool Add(const NewPageFields& fields) override { return add && add(fields); }
    void Closed() override {
        if (closed) closed();
    }
};

// "Ajouter" is offered only for fields whose suggestion extracted something, and the dialog
// shows what the page wrote as plain text.
TEST(NewPageWindow, AddIsOfferedForTheFieldsSuggestedOnly) {
    // Declared before the window, so both outlive it. The first set simply answers; the second
    // edits a field in the middle of its answer.
    ScriptedActions actions, typing;
    NewPageWindow window;
    std::vector<NewPageFields> suggested, added;
    // Captured by reference in the add callback, so changing it later changes the outcome of the
    // next click without a new script.
    bool addWorks = false;
    actions.suggest = [&](const NewPageFields& fields) {
        suggested.push_back(fields);
        // The headline picks the answer: "absent" gives a failed check with a message, anything
        // else a successful one. Both texts hold a <b>, which would vanish from view if the result
        // were drawn as rich text.
        if (fields.headline == "absent") return NewPageCheck{false, "", "", "Introuvable <b>"};
        return NewPageCheck{true, FromUtf8("<b>Titre été</b>"), "http://site/a", ""};
    };
    actions.add = [&](const NewPageFields& fields) {
        added.push_back(fields);
        return addWorks;
    };
    window.SetActions(actions);
    window.ShowInFront();
    EXPECT_FALSE(window.AddButton()->isEnabled());

    // The spaces around the address are deliberate: the fields compared below hold it without
    // them.
    QTest::keyClicks(window.Address(), " site/news/ ");
    Type(window.Headline(), QString::fromUtf8("Été"));
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    ASSERT_EQ(suggested.size(), 1u);
    // The untouched caption arrives as an empty string, and 5 is the count when nobody has set
    // one.
    EXPECT_EQ(suggested[0], (NewPageFields{"site/news/", FromUtf8("Été"), "", 5}));
    EXPECT_TRUE(window.AddButton()->isEnabled());
    EXPECT_EQ(window.Result()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Result()->text(),
              QString::fromUtf8("Titre extrait : <b>Titre été</b>\nLien extrait : http://site/a"));

    // Only the caption changes, and that is enough to withdraw the button: the suggestion holds
    // for the whole set of fields, not just the address and the headline.
    QTest::keyClicks(window.Caption(), "Une");
    EXPECT_FALSE(window.AddButton()->isEnabled()) << "the suggestion was for other fields";
    window.Headline()->setText("absent");
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    EXPECT_FALSE(window.AddButton()->isEnabled());
    EXPECT_EQ(window.Result()->text(), "Introuvable <b>");

    // Typed while the page is read, the fields no longer match what comes back.
    window.Headline()->setText("Titre");
    // The window is re-entered here: the caption is "Une" when the question is asked and "Unes" by
    // the time the successful answer returns. The window has to notice the edit although it
    // happened inside its own call.
    typing.suggest = [&](const NewPageFields&) {
        QTest::keyClicks(window.Caption(), "s");
        return NewPageCheck{true, "Titre", "http://site/a", ""};
    };
    window.SetActions(typing);
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    EXPECT_FALSE(window.AddButton()->isEnabled()) << "the suggestion was for the fields before the typing";
    window.Caption()->setText("Une");
    actions.suggest = [&](const NewPageFields& fields) {
        suggested.push_back(fields);
        return NewPageCheck{true, "Titre", "http://site/a", ""};
    };
    // Back to the plain answers; with the other set still in place, the next suggestion would type
    // into the caption again.
    window.SetActions(actions);
    // A fresh suggestion for the present fields has to come first, since the last one left the add
    // button disabled.
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible()) << "a failed add keeps the fields";
    EXPECT_EQ(window.Caption()->text(), "Une");
    addWorks = true;
    QTest::mouseClick(window.AddButton(), Qt::LeftButton);
    // Two clicks, two calls: the first refused while addWorks was false, the second accepted. Only
    // the accepted one hides the window and empties the address.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.Address()->text().isEmpty());
}

// Once the address is given, the page's headlines are listed, read once for that address; typing
// narrows the list, a click puts the headline in its field, and the count goes with the fields. A
// page that advertises a feed offers it for the address, whose headlines are then listed.
TEST(NewPageWindow, ThePagesHeadlinesAreListedToPickOne) {
    ScriptedActions actions;
    NewPageWindow window;
    std::vector<std::string> read;
    std::vector<NewPageFields> suggested;
    // Logs each address asked for. The ordinary page gives three headlines and a feed address; the
    // feed itself gives one headline and no further feed, which is why the feed button disappears
    // at the end.
    actions.readHeadlines = [&](const std::string& address) {
        read.push_back(address);
        if (address == "site/fil.xml") return NewPageHeadlines{{"Premier article du fil"}, "", "", ""};
        return NewPageHeadlines{
            {"Le pont rouvre", FromUtf8("La gare déménage"), "Le Pont-Neuf repeint"}, "site/fil.xml", "", ""};
    };
    // The list in the last member makes the result take its plural form, with a count and one
    // title per line, where a check without it shows one title and one link.
    actions.suggest = [&](const NewPageFields& fields) {
        suggested.push_back(fields);
        return NewPageCheck{true,
                            "Le pont rouvre",
                            "http://site/a",
                            "",
                            "",
                            {"Le pont rouvre", FromUtf8("La gare déménage")}};
    };
    window.SetActions(actions);
    window.ShowInFront();
    EXPECT_FALSE(window.UseFeedButton()->isVisible());

    QTest::keyClicks(window.Address(), "site/une/");
    // Return ends the entry of the address and has the headlines read, with no click on a button.
    QTest::keyClick(window.Address(), Qt::Key_Return);
    ASSERT_EQ(window.Headlines()->count(), 3);
    EXPECT_EQ(window.Headlines()->item(1)->text(), QString::fromUtf8("La gare déménage"));
    EXPECT_TRUE(window.UseFeedButton()->isVisible());

    // "pont" keeps "Le pont rouvre" and also "Le Pont-Neuf repeint", so the match ignores case.
    Type(window.Headline(), "pont");
    std::vector<bool> hidden;
    // Rows that don't match are hidden, not removed, so the count stays at 3 and the row numbers
    // stay valid.
    for (int row = 0; row < window.Headlines()->count(); ++row)
        hidden.push_back(window.Headlines()->item(row)->isHidden());
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false}));
    // An item view takes its mouse events on its viewport, and visualItemRect gives viewport
    // coordinates, so the click must go there rather than to the list itself.
    QTest::mouseClick(window.Headlines()->viewport(), Qt::LeftButton, {},
                      window.Headlines()->visualItemRect(window.Headlines()->item(0)).center());
    EXPECT_EQ(window.Headline()->text(), "Le pont rouvre");
    window.Count()->setValue(2);
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    ASSERT_EQ(suggested.size(), 1u);
    EXPECT_EQ(suggested[0], (NewPageFields{"site/une/", "Le pont rouvre", "", 2}));
    EXPECT_EQ(window.Result()->text(),
              QString::fromUtf8("Titres extraits : 2\nLe pont rouvre\nLa gare déménage\n"
                                "Lien du premier : http://site/a"));
    // Filtering, picking a headline and asking for a suggestion have all happened since Return,
    // and none of them read the page again.
    EXPECT_EQ(read, std::vector<std::string>{"site/une/"}) << "read once for the same address";

    // One click both fills in the address and reads it: the log grows by one entry without another
    // Return.
    QTest::mouseClick(window.UseFeedButton(), Qt::LeftButton);
    EXPECT_EQ(window.Address()->text(), "site/fil.xml");
    ASSERT_EQ(window.Headlines()->count(), 1);
    EXPECT_FALSE(window.UseFeedButton()->isVisible());
    EXPECT_EQ(read, (std::vector<std::string>{"site/une/", "site/fil.xml"}));
}

// A page that has moved offers its new address: taken, it replaces the one typed and is read
// at once; a page that has not moved offers nothing.
TEST(NewPageWindow, TheAddressAPageMovedToIsOfferedForTheField) {
    ScriptedActions actions;
    NewPageWindow window;
    std::vector<std::string> asked;
    // The last member of the check carries the new address, and an empty one means there is
    // nothing to offer. The accent in it shows that the address survives the way into the field
    // and back.
    actions.suggest = [&](const NewPageFields& fields) {
        asked.push_back(fields.address);
        if (fields.address == "site/old/")
            return NewPageCheck{false, "", "", FromUtf8("La page a déménagé : http://site/néw/"),
                                FromUtf8("http://site/néw/")};
        return NewPageCheck{false, "", "", "Introuvable", ""};
    };
    window.SetActions(actions);
    window.ShowInFront();
    EXPECT_FALSE(window.UseMovedButton()->isVisible());

    window.Address()->setText("site/old/");
    QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
    ASSERT_TRUE(window.UseMovedButton()->isVisible());
    EXPECT_EQ(window.Result()->text(), QString::fromUtf8("La page a déménagé : http://site/néw/"));
    QTest::mouseClick(window.UseMovedButton(), Qt::LeftButton);
    EXPECT_EQ(window.Address()->text(), QString::fromUtf8("http://site/néw/"));
    // The second question comes from the click on the offered address, not from another click on
    // the suggest button.
    EXPECT_EQ(asked, (std::vector<std::string>{"site/old/", FromUtf8("http://site/néw/")}));
    EXPECT_FALSE(window.UseMovedButton()->isVisible()) << "the new address has not moved";
    EXPECT_EQ(window.Result()->text(), "Introuvable");
}

// At the first run, the dialog closed without a page ends the program: every way of closing it
// is reported, "Ajouter" that worked included.
TEST(NewPageWindow, EveryWayOfClosingItIsReported) {
    ScriptedActions actions;
    NewPageWindow window;
    std::vector<std::string> closed;
    std::string how;
    actions.suggest = [](const NewPageFields&) { return NewPageCheck{true, "Titre", "http://site/a", ""}; };
    actions.add = [](const NewPageFields&) { return true; };
    // Records the value `how` has at the moment of the call, so a way that goes unreported leaves
    // a gap in the list and one reported twice shows up twice.
    actions.closed = [&] { closed.push_back(how); };
    window.SetActions(actions);
    // The ways run in this order on the same window, and the final comparison depends on that
    // order.
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"Escape", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"WindowClosed", [&] { window.close(); }},
        {"CloseButton",
         [&] { window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click(); }},
        {"Added",
         [&] {
             // The add button works only after a successful suggestion for the current fields, so
             // this way needs two clicks before the window closes.
             window.Address()->setText("site/news/");
             QTest::mouseClick(window.SuggestButton(), Qt::LeftButton);
             QTest::mouseClick(window.AddButton(), Qt::LeftButton);
         }},
    };
    for (const auto& [name, close] : ways) {
        // The previous way left the window hidden, so each pass has to show it again.
        window.ShowInFront();
        how = name;
        close();
        EXPECT_FALSE(window.isVisible()) << name;
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"Escape", "WindowClosed", "CloseButton", "Added"}));
}

} // namespace
} // namespace zorvel
