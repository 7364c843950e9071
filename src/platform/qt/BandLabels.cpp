#include "platform/qt/BandLabels.h"

#include "platform/qt/ClockLabel.h"
#include "platform/qt/QtText.h"

namespace zorvel {
namespace {

Qt::Alignment ToAlignment(const LabelState& label) {
    Qt::Alignment alignment = label.alignment == HorizontalAlignment::Left ? Qt::AlignLeft : Qt::AlignHCenter;
    return alignment | (label.layout == VerticalLayout::Top ? Qt::AlignTop : Qt::AlignVCenter);
}

} // namespace

void ApplyLabel(QLabel& label, const LabelState& now, const LabelState& before, Refresh refresh) {
    const bool all = refresh == Refresh::Everything;
    const bool sizedToText = now.size == Size{};
    if (all || now.text != before.text) {
        const QString shown = label.text();
        label.setText(ToQString(now.text));
        // Measuring the clock again at each second would cost more than the rest of its repaint.
        if (sizedToText && (all || !OnlyDigitsChange(label.font(), shown, label.text()))) label.adjustSize();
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
