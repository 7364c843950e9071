#include "platform/qt/BandWindow.h"

#include "platform/Dispatch.h"
#include "platform/qt/BandAccessibility.h"
#include "platform/qt/BandLabels.h"
#include "platform/qt/BandPictures.h"
#include "platform/qt/ClockLabel.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11Desktop.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

namespace zorvel {
namespace {

// The fixed places of the band's pictures and panels.
constexpr int kBackgroundLeft = 3;
constexpr QRect kLeftEdge{-1, 20, 4, 41};
constexpr QRect kRightEdge{277, 20, 4, 41};
constexpr int kTitleHeight = 20;
constexpr int kBottomHeight = 9;

QLabel* PictureLabel(QWidget* parent, const char* name, const QString& resource) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(ReadBuiltInPicture(resource));
    picture->adjustSize();
    // The window itself takes the mouse over its pictures.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

QWidget* Panel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    return panel;
}

} // namespace

BandWindow::BandWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle("Zorvel");
    setObjectName("band");
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    shape_ = ReadShapeRegion();
    // A click gives the band the keyboard, so that the Menu key and Shift+F10 reach it and not
    // whichever of the program's widgets had it last.
    setFocusPolicy(Qt::ClickFocus);
    BuildChildren();
    setAccessibleName("Zorvel");
    MakeBandAccessible(*this);
    Update(shown_, Refresh::Everything);
}

// Children are made in drawing order: later ones are drawn over earlier ones, and the two
// panels over everything, so that the headline slides in and out underneath them.
void BandWindow::BuildChildren() {
    background_ = PictureLabel(this, "background", band_pictures::Background);
    leftFrame_ = PictureLabel(this, "left", band_pictures::Left);
    leftFrame_->move(kLeftEdge.topLeft());
    rightFrame_ = PictureLabel(this, "right", band_pictures::Right);
    rightFrame_->move(kRightEdge.topLeft());

    headline_ = new QLabel(this);
    headline_->setObjectName("headline");
    headline_->setTextFormat(Qt::PlainText);
    headline_->setWordWrap(true);
    headline_->setCursor(Qt::PointingHandCursor);
    headline_->setFont(QFont("Arial"));
    headline_->installEventFilter(this);

    titlePanel_ = Panel(this, "titlePanel");
    PictureLabel(titlePanel_, "logo", band_pictures::Logo);
    clock_ = new ClockLabel(titlePanel_);
    clock_->setObjectName("clock");
    clock_->setTextFormat(Qt::PlainText);
    QFont clockFont;
    clockFont.setFamilies({"Lucida Console", "DejaVu Sans Mono"});
    clockFont.setStyleHint(QFont::Monospace);
    clockFont.setFixedPitch(true);
    clock_->setFont(clockFont);

    bottomPanel_ = Panel(this, "bottomPanel");
    bottomFrame_ = PictureLabel(bottomPanel_, "bottom", band_pictures::Bottom);

    // Moves without a button reach the band through whichever child is under the cursor: a
    // child without tracking would swallow them.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(headline_), titlePanel_,
                            static_cast<QWidget*>(clock_), bottomPanel_})
        widget->setMouseTracking(true);
}

void BandWindow::Apply(const BandState& state) {
    Update(state, Refresh::WhatDiffers);
}

void BandWindow::Update(const BandState& state, Refresh refresh) {
    const bool all = refresh == Refresh::Everything;
    bool reshow = false;
    if (!all && state.stayOnTop != shown_.stayOnTop) {
        // Changing a window flag hides the window; it is shown again below.
        setWindowFlag(Qt::WindowStaysOnTopHint, state.stayOnTop);
        reshow = state.visible;
    }
    if (all || state.position != shown_.position) move(state.position.x, state.position.y);
    if (all || state.size != shown_.size || state.backgroundTop != shown_.backgroundTop ||
        state.framePicturesVisible != shown_.framePicturesVisible)
        ApplyLayout(state);
    if (all || state.alphaBlend != shown_.alphaBlend || state.alphaValue != shown_.alphaValue)
        setWindowOpacity(state.alphaBlend ? state.alphaValue / 255.0 : 1.0);
    ApplyLabel(*headline_, state.headline, shown_.headline, refresh);
    // Each headline is announced once, as it comes, whatever part of it the transition draws.
    if (all || state.shownHeadline != shown_.shownHeadline)
        headline_->setAccessibleName(ToQString(state.shownHeadline));
    ApplyLabel(*clock_, state.clock, shown_.clock, refresh);
    shown_ = state;
    if (all || reshow || isVisible() != state.visible) {
        // The window manager drops a window's states when it is hidden: they are given again
        // before each showing.
        if (state.visible && !isVisible()) {
            X11KeepOutOfTaskbars(winId());
            X11SetStrut(winId(), strip_);
        }
        setVisible(state.visible);
    }
}

void BandWindow::SetEdgeReservation(const EdgeReservation& strip) {
    if (strip == strip_) return;
    strip_ = strip;
    if (testAttribute(Qt::WA_WState_Created)) X11SetStrut(winId(), strip_);
}

void BandWindow::ApplyLayout(const BandState& state) {
    setFixedSize(state.size.width, state.size.height);
    background_->move(kBackgroundLeft, state.backgroundTop);
    for (auto* picture : {leftFrame_, rightFrame_, bottomFrame_})
        picture->setVisible(state.framePicturesVisible);
    titlePanel_->setGeometry(0, 0, state.size.width, kTitleHeight);
    bottomPanel_->setGeometry(0, state.size.height - kBottomHeight, state.size.width, kBottomHeight);
    if (isVisible()) ApplyMask();
}

// The outline of the shape picture, less the pixels of the band as drawn that are in the
// colour key.
void BandWindow::ApplyMask() {
    QRegion region = shape_.empty() ? QRegion(rect()) : ToQRegion(shape_);
    region -= ColourKeyRegion(grab().toImage());
    if (region == QRegion(rect()))
        clearMask();
    else
        setMask(region);
}

// As the shape picture's control does, the outline is set again at every showing.
void BandWindow::showEvent(QShowEvent* event) {
    ApplyMask();
    QWidget::showEvent(event);
}

bool BandWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == headline_ && mouse_) {
        if (event->type() == QEvent::Enter) Deliver("headlineEnter", [this] { mouse_->HeadlineEnter(); });
        if (event->type() == QEvent::Leave) Deliver("headlineLeave", [this] { mouse_->HeadlineLeave(); });
    }
    return QWidget::eventFilter(watched, event);
}

// The window system reports the cursor crossing the band's outline; the band never asks for it.
void BandWindow::enterEvent(QEnterEvent* event) {
    Deliver("bandEnter", [this] {
        if (mouse_) mouse_->BandEnter();
    });
    QWidget::enterEvent(event);
}

void BandWindow::leaveEvent(QEvent* event) {
    Deliver("bandLeave", [this] {
        if (mouse_) mouse_->BandLeave();
    });
    QWidget::leaveEvent(event);
}

namespace {

Point ScreenPosition(const QMouseEvent* event) {
    const auto at = event->globalPosition().toPoint();
    return {at.x(), at.y()};
}

std::optional<MouseButton> ButtonOf(const QMouseEvent* event) {
    switch (event->button()) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

// The headline slides under the two panels, so the topmost child at the point decides. The
// logo covers the whole title strip but lets the mouse through to it.
BandPart BandWindow::PartAt(QPoint position) const {
    const QWidget* child = childAt(position);
    if (child == headline_) return BandPart::Headline;
    if (child == clock_) return BandPart::Clock;
    if (child == titlePanel_) return BandPart::Logo;
    return BandPart::Window;
}

void BandWindow::ReportButton(QMouseEvent* event, void (BandMouse::*report)(BandPart, MouseButton, Point)) {
    event->accept();
    const auto button = ButtonOf(event);
    if (!button || !mouse_) return;
    const auto part = PartAt(event->position().toPoint());
    Deliver("mouse button", [&] { (mouse_->*report)(part, *button, ScreenPosition(event)); });
}

void BandWindow::mousePressEvent(QMouseEvent* event) {
    ReportButton(event, &BandMouse::Press);
}

void BandWindow::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const auto part = PartAt(event->position().toPoint());
    Deliver("move", [&] {
        if (mouse_) mouse_->Move(part, ScreenPosition(event));
    });
}

void BandWindow::mouseReleaseEvent(QMouseEvent* event) {
    ReportButton(event, &BandMouse::Release);
}

// The toolkit sends a double click in place of the second press: it is reported, then the
// press it stands for.
void BandWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const auto part = PartAt(event->position().toPoint());
        Deliver("doubleClick", [&] {
            if (mouse_) mouse_->DoubleClick(part);
        });
    }
    mousePressEvent(event);
}

void BandWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    const Point at{event->globalPos().x(), event->globalPos().y()};
    Deliver("contextMenu", [&] {
        if (mouse_) mouse_->ContextMenu(at);
    });
}

// The toolkit turns the Menu key into a context menu event, but not Shift+F10.
void BandWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F10 || event->modifiers() != Qt::ShiftModifier)
        return QWidget::keyPressEvent(event);
    OpenMenu();
}

void BandWindow::OpenMenu() {
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
    contextMenuEvent(&menu);
}

void BandWindow::ActivateHeadline() {
    Deliver("headlineActivated", [this] {
        if (mouse_) mouse_->HeadlineActivated();
    });
}

void BandWindow::closeEvent(QCloseEvent* event) {
    // The application decides how the band ends; the window system's close only asks.
    event->ignore();
    Deliver("onCloseRequested", onCloseRequested);
}

} // namespace zorvel
