#include "platform/qt/ClockLabel.h"

#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <optional>

namespace zorvel {

bool OnlyDigitsChange(const QFont& font, const QString& before, const QString& now) {
    if (now.size() != before.size() || !QFontInfo(font).fixedPitch()) return false;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (now[i] != before[i] && !(now[i].isDigit() && before[i].isDigit())) return false;
    return true;
}

namespace {

// The text laid out on one line as a label draws it at its top left: one run of one glyph a
// character, or nothing when the text takes more (a fallback font, joined letters).
std::optional<QGlyphRun> LaidOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != text.size()) return std::nullopt;
    return runs.front();
}

} // namespace

bool ClockLabel::FollowText() {
    const QString now = text();
    if (font() != laidOutFont_) laidOut_ = QString();
    if (now == laidOut_ && !laidOut_.isNull()) return true;
    if (!laidOut_.isNull() && OnlyDigitsChange(font(), laidOut_, now)) {
        auto glyphs = run_.glyphIndexes();
        const QRawFont raw = run_.rawFont();
        for (qsizetype i = 0; i < now.size(); ++i) {
            if (now[i] == laidOut_[i]) continue;
            const auto digit = raw.glyphIndexesForString(QString(now[i]));
            if (digit.size() != 1 || digit.front() == 0) return false;
            glyphs[i] = digit.front();
        }
        run_.setGlyphIndexes(glyphs);
        laidOut_ = now;
        return true;
    }
    const auto run = LaidOut(now, font());
    if (!run) return false;
    run_ = *run;
    laidOut_ = now;
    laidOutFont_ = font();
    return true;
}

void ClockLabel::paintEvent(QPaintEvent* event) {
    const bool plain = alignment() == (Qt::AlignLeft | Qt::AlignTop) && margin() == 0 && indent() <= 0 &&
                       frameWidth() == 0 && isEnabled();
    if (!plain || !FollowText()) {
        laidOut_ = QString();
        return QLabel::paintEvent(event);
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawGlyphRun(contentsRect().topLeft(), run_);
}

} // namespace zorvel
