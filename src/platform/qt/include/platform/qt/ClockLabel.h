#pragma once

#include <QGlyphRun>
#include <QLabel>
#include <QString>

namespace zorvel {

// Whether `now` keeps the width and the glyph places of `before` in `font`: a fixed-pitch font,
// the same length, and only digits changed, each for another digit.
bool OnlyDigitsChange(const QFont& font, const QString& before, const QString& now);

// The band's clock: a label that, from one second to the next, draws the glyphs of the digits
// that changed in the places its text was laid out in, rather than laying the text out and
// shaping it again at every repaint. Any other change is laid out as a label does.
class ClockLabel : public QLabel {
public:
    explicit ClockLabel(QWidget* parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The glyphs of the text now, from the run laid out last; false when they cannot be had so.
    bool FollowText();

    // The text and the font the run is for; a null text when the label draws as any label.
    QString laidOut_;
    QFont laidOutFont_;
    QGlyphRun run_;
};

} // namespace zorvel
