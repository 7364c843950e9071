#pragma once

#include "display/SkinRegion.h"
#include "platform/BandState.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace zorvel {

// The band: a frameless, stay-on-top tool window with no taskbar entry, cut to the outline of
// the shape picture. It mirrors the BandState the application holds and reports the mouse over
// the headline and a close by the window system.
class BandWindow : public QWidget {
public:
    BandWindow();

    // Runs every few tens of milliseconds while an effect runs: sets only what changed.
    void Apply(const BandState& state);

    std::function<void()> onCloseRequested;
    std::function<void()> onHeadlineEnter;
    std::function<void()> onHeadlineLeave;
    // A right click on the band, at that point of the screen.
    std::function<void(Point)> onContextMenu;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildChildren();
    void Update(const BandState& state, bool all);
    void ApplyLayout(const BandState& state);
    void ApplyMask();

    BandState shown_;
    Region shape_;
    QLabel* background_ = nullptr;
    QLabel* left_ = nullptr;
    QLabel* right_ = nullptr;
    QLabel* headline_ = nullptr;
    QWidget* titlePanel_ = nullptr;
    QLabel* clock_ = nullptr;
    QWidget* bottomPanel_ = nullptr;
    QLabel* bottom_ = nullptr;
};

} // namespace zorvel
