#include "platform/qt/BandWindow.h"

#include "platform/Dispatch.h"
#include "platform/qt/QtPlatform.h"

#include <QCloseEvent>

namespace zorvel {
namespace {

QColor ToQColor(Rgb color) { return QColor(color.red, color.green, color.blue); }

} // namespace

BandWindow::BandWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      headline_(new QLabel(this)) {
    setWindowTitle("Zorvel");
    setObjectName("FRM");
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    headline_->setObjectName("INFO");
    headline_->setAlignment(Qt::AlignCenter);
    headline_->setWordWrap(true);
    headline_->setCursor(Qt::PointingHandCursor);
    shown_.visible = false;
    Apply(BandState{});
}

void BandWindow::Apply(const BandState& state) {
    if (state.stayOnTop != shown_.stayOnTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, state.stayOnTop);
    }
    move(state.position.x, state.position.y);
    setFixedSize(state.size.width, state.size.height);
    setWindowOpacity(state.alphaBlend ? state.alphaValue / 255.0 : 1.0);

    const auto& label = state.headline;
    headline_->setGeometry(label.position.x, label.position.y, label.size.width, label.size.height);
    headline_->setText(ToQString(label.text));
    QFont font("Arial");
    font.setPixelSize(label.fontPixels);
    headline_->setFont(font);
    QPalette palette = headline_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(label.color));
    headline_->setPalette(palette);
    headline_->setVisible(label.visible);

    setVisible(state.visible);
    shown_ = state;
}

void BandWindow::closeEvent(QCloseEvent* event) {
    // The application decides how the band ends; the window system's close only asks.
    event->ignore();
    Deliver(onCloseRequested);
}

} // namespace zorvel
