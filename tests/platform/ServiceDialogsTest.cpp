/*
 * Checks the dialogs the service puts up: the fixed-size information window and the modal boxes
 * for questions, errors and information. A modal call returns only once its box is closed, so
 * these tests schedule their answer first and make the call afterwards. Information windows do not
 * block; they are looked up among the top-level widgets, and they destroy themselves when closed.
 */
#include "base/Cp1252.h"
#include "platform/qt/InformationDialog.h"
#include "platform/qt/QtPlatform.h"
#include "support/RowName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(InformationDialog, LayoutTextsLinkAndEnd) {
    int clicks = 0;
    // On the heap because the window deletes itself; the QPointer turns null when that happens,
    // which the last check relies on.
    QPointer<InformationDialog> dialog = new InformationDialog(
        {FromUtf8("Première ligne\r\nSeconde"), "Aller sur le site svc", [&] { ++clicks; }});
    EXPECT_EQ(dialog->windowTitle(), "Information Zorvel");
    // Equal minimum and maximum sizes are what keep the user from resizing it.
    EXPECT_EQ(dialog->minimumSize(), QSize(371, 193));
    EXPECT_EQ(dialog->maximumSize(), QSize(371, 193));
    EXPECT_EQ(dialog->Info()->objectName(), "information");
    EXPECT_EQ(dialog->Info()->geometry(), QRect(3, 5, 365, 171));
    EXPECT_TRUE(dialog->Info()->wordWrap());
    EXPECT_EQ(dialog->Info()->text(), QString::fromUtf8("Première ligne\nSeconde"));
    EXPECT_EQ(dialog->Info()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->GoToSite()->geometry(), QRect(104, 176, 175, 13));
    EXPECT_EQ(dialog->GoToSite()->text(), "Aller sur le site svc");
    EXPECT_EQ(dialog->GoToSite()->cursor().shape(), Qt::PointingHandCursor);

    dialog->show();
    QTest::mouseClick(dialog->GoToSite(), Qt::LeftButton);
    // A click on the text must not count, so the total stays at 1 after two clicks.
    QTest::mouseClick(dialog->Info(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    dialog->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out, so the test
    // delivers that event itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "a closed window is destroyed";
}

class QtDialogs : public testing::Test {
protected:
    // Runs `answer` on the message box once it is open.
    void WhenBoxOpens(std::function<void(QMessageBox&)> answer) {
        // The timer can only fire inside the event loop that the modal box runs, so call this
        // before the call that opens the box. The answer must close the box, or that call never
        // returns. It is moved into the lambda because the parameter is gone by then.
        QTimer::singleShot(0, [answer = std::move(answer)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            answer(*box);
        });
    }

    QtPlatform platform;
};

TEST_F(QtDialogs, QuestionsAnswerInFrenchAndShowLines) {
    QStringList buttons;
    QString text;
    WhenBoxOpens([&](QMessageBox& box) {
        text = box.text();
        for (auto* button : box.buttons())
            buttons << button->text().remove('&');
        box.button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(platform.AskYesNo("Une question ?\r\nSur deux lignes"));
    // The order of the buttons depends on the platform's layout, so they are sorted before the
    // comparison.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Non", "Oui"}));
    EXPECT_EQ(text, "Une question ?\nSur deux lignes");

    WhenBoxOpens([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(platform.AskYesNo("Encore ?"));
}

// Texts from a script or the service host that look like markup are shown as they are written.
struct MessageBox {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*open)(QtPlatform&);
};

class EachMessageBox : public QtDialogs, public testing::WithParamInterface<MessageBox> {};

TEST_P(EachMessageBox, ShowsPlainText) {
    QString shown;
    // Starts at a value the test does not expect, so a box that never opened can't pass for one
    // showing plain text.
    Qt::TextFormat format = Qt::AutoText;
    WhenBoxOpens([&](QMessageBox& box) {
        // The label the box draws its text with.
        const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        shown = label->text();
        format = label->textFormat();
        // Closes the box whatever buttons it has, so one answer serves all three kinds.
        box.done(0);
    });
    GetParam().open(platform);
    EXPECT_EQ(shown, "Valeur incorrecte : <b>1");
    EXPECT_EQ(format, Qt::PlainText);
}

INSTANTIATE_TEST_SUITE_P(
    QtDialogs, EachMessageBox,
    testing::Values(MessageBox{"Error", [](QtPlatform& p) { p.ShowError("Valeur incorrecte : <b>1"); }},
                    MessageBox{"Question", [](QtPlatform& p) { p.AskYesNo("Valeur incorrecte : <b>1"); }},
                    MessageBox{"Information",
                               [](QtPlatform& p) { p.ShowInformation("Valeur incorrecte : <b>1"); }}),
    test::RowName{});

TEST_F(QtDialogs, InformationWindowsAreNewEachTime) {
    // Neither call waits for the user, which lets the second window open while the first is still
    // up.
    platform.ShowInformationWindow({"Un", "Aller sur le site svc", {}}, BringToFront::No);
    platform.ShowInformationWindow({"Deux", "Aller sur le site svc", {}}, BringToFront::Yes);
    int shown = 0;
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "informationWindow" && widget->isVisible()) ++shown;
    EXPECT_EQ(shown, 2);
    // Closed here so that they don't stay on the screen for the tests that follow.
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "informationWindow") widget->close();
}

} // namespace
} // namespace zorvel
