#include "platform/qt/BandLabels.h"

#include "platform/qt/QtText.h"

#include <QFontInfo>

namespace zorvel {
namespace {

Qt::Alignment ToAlignment(const LabelState& label) {
    Qt::Alignment alignment = label.alignment == HorizontalAlignment::Left ? Qt::AlignLeft : Qt::AlignHCenter;
    return alignment | (label.layout == VerticalLayout::Top ? Qt::AlignTop : Qt::AlignVCenter);
}

// A fixed-pitch text whose characters change only from digit to digit keeps its width: the clock
// ticking needs no new measure, which would cost more than the rest of its repaint.
bool KeepsItsWidth(const QLabel& label, const std::string& now, const std::string& before) {
    if (now.size() != before.size() || !QFontInfo(label.font()).fixedPitch()) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != before[i] && !(digit(now[i]) && digit(before[i]))) return false;
    return true;
}

} // namespace

void ApplyLabel(QLabel& label, const LabelState& now, const LabelState& before, Refresh refresh) {
    const bool all = refresh == Refresh::Everything;
    const bool sizedToText = now.size == Size{};
    if (all || now.text != before.text) {
        label.setText(ToQString(now.text));
        if (sizedToText && (all || !KeepsItsWidth(label, now.text, before.text))) label.adjustSize();
    }
    if (all || now.fontPixels != before.fontPixels) {
        QFont font = label.font();
        font.setPixelSize(now.fontPixels);
        label.setFont(font);
        if (sizedToText) label.adjustSize();
    }
    if (all || now.color != before.color) {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, QColor(now.color.red, now.color.green, now.color.blue));
        label.setPalette(palette);
    }
    if (all || now.alignment != before.alignment || now.layout != before.layout)
        label.setAlignment(ToAlignment(now));
    if (all || now.position != before.position) label.move(now.position.x, now.position.y);
    if (!sizedToText && (all || now.size != before.size)) label.resize(now.size.width, now.size.height);
    if (all || now.visible != before.visible) label.setVisible(now.visible);
}

} // namespace zorvel
