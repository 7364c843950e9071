#pragma once

#include "platform/BandState.h"
#include "platform/Platform.h"
#include "platform/SkinRegion.h"
#include "platform/qt/BandLabels.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace zorvel {

// The band: a frameless, stay-on-top tool window kept out of task bars and pagers, cut to the
// outline of the shape picture. It mirrors the BandState the application holds and reports the
// mouse (with the part of the band under it) and a close by the window system.
class BandWindow : public QWidget {
public:
    BandWindow();

    // Runs every few tens of milliseconds while an effect runs: sets only what changed.
    void Apply(const BandState& state);

    // The strip of the screen the band holds; kept for each time the band is shown again.
    void SetEdgeReservation(const EdgeReservation& strip);

    std::function<void()> onCloseRequested;
    // Where the mouse is reported from now on; nothing is reported before.
    void SetMouse(BandMouse& mouse) { mouse_ = &mouse; }

    // The part of the band at a point of the window, as the mouse handlers name their sender.
    BandPart PartAt(QPoint position) const;

    // What the keyboard and assistive tools ask for: the menu over the middle of the band, and
    // the headline's link opened as a click opens it.
    void OpenMenu();
    void ActivateHeadline();
    QLabel* Headline() const { return headline_; }
    QLabel* Clock() const { return clock_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildChildren();
    void ReportButton(QMouseEvent* event, void (BandMouse::*report)(BandPart, MouseButton, Point));
    void Update(const BandState& state, Refresh refresh);
    void ApplyLayout(const BandState& state);
    void ApplyMask();

    BandMouse* mouse_ = nullptr;
    BandState shown_;
    EdgeReservation strip_;
    Region shape_;
    QLabel* background_ = nullptr;
    QLabel* leftFrame_ = nullptr;
    QLabel* rightFrame_ = nullptr;
    QLabel* headline_ = nullptr;
    QWidget* titlePanel_ = nullptr;
    QLabel* clock_ = nullptr;
    QWidget* bottomPanel_ = nullptr;
    QLabel* bottomFrame_ = nullptr;
};

} // namespace zorvel
