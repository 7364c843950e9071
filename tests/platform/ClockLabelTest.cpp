/*
 * Checks that a clock label reused from one time to the next draws the same pixels as a new QLabel
 * given the same text, and that OnlyDigitsChange tells when the old layout may stay. One helper
 * dresses both labels, so a difference between the images comes from how ClockLabel draws.
 */
#include "platform/qt/ClockLabel.h"

#include "support/RowName.h"

#include <QImage>
#include <gtest/gtest.h>

namespace zorvel {
namespace {

// The band's clock font, white on black, as the band sets it.
QFont ClockFont() {
    QFont font;
    font.setFamilies({"DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(7);
    return font;
}

void Dress(QLabel& label, const QString& text) {
    label.setFont(ClockFont());
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label.setPalette(palette);
    // Without this the label would not paint the black background its palette holds.
    label.setAutoFillBackground(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setText(text);
    label.adjustSize();
}

QImage Drawn(QLabel& label) {
    return label.grab().toImage();
}

// Each second the clock draws what a label laid out afresh draws, pixel for pixel, whether it
// changed glyphs only or had to lay its text out again.
TEST(ClockLabel, DrawsEachTimeAsALabelLaidOutAfreshWould) {
    // One clock lives through the whole list, so each drawing starts from what the last one left:
    // "12:34:57" changes one digit, "9:05:07" drops a character.
    ClockLabel clock(nullptr);
    for (const char* time :
         {"12:34:56", "12:34:57", "12:35:00", "19:59:59", "9:05:07", "09:05:07 PM", "12:34:56"}) {
        Dress(clock, time);
        QLabel fresh;
        Dress(fresh, time);
        // Two null images compare equal, so an empty grab would pass the check below.
        ASSERT_FALSE(Drawn(fresh).isNull());
        EXPECT_EQ(Drawn(clock), Drawn(fresh)) << time;
    }
}

struct ChangeRow {
    const char* name;
    const char* before;
    const char* now;
    bool onlyDigits;
};

class OnlyDigitsChangeTable : public testing::TestWithParam<ChangeRow> {};

TEST_P(OnlyDigitsChangeTable, KeepsTheLayoutOnlyForDigitsInPlaceOfDigits) {
    const auto& row = GetParam();
    EXPECT_EQ(OnlyDigitsChange(ClockFont(), row.before, row.now), row.onlyDigits);
}

// From "9:59:59" to "10:00:00" the text grows from 7 characters to 8; from AM to PM a letter
// changes along with the digits.
INSTANTIATE_TEST_SUITE_P(ClockLabel, OnlyDigitsChangeTable,
                         testing::Values(ChangeRow{"ASecond", "12:34:56", "12:34:57", true},
                                         ChangeRow{"TheSameText", "12:34:56", "12:34:56", true},
                                         ChangeRow{"AnHourOfOneDigitMore", "9:59:59", "10:00:00", false},
                                         ChangeRow{"ALetterForADigit", "12:34:56", "12:34:5x", false},
                                         ChangeRow{"TheMorningBecomesTheAfternoon", "11:59:59 AM",
                                                   "12:00:00 PM", false}),
                         test::RowName{});

// The same two texts give true with the fixed-pitch font in the table above, so only the font
// makes this false.
TEST(ClockLabel, AProportionalFontIsMeasuredAgainAtEveryChange) {
    QFont font("DejaVu Sans");
    font.setPixelSize(7);
    EXPECT_FALSE(OnlyDigitsChange(font, "12:34:56", "12:34:57"));
}

} // namespace
} // namespace zorvel
