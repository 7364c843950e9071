#pragma once

#include "platform/BandState.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace zorvel {

// The band: a frameless, stay-on-top tool window with no taskbar entry. It only mirrors the
// BandState the application holds and reports a close by the window system.
class BandWindow : public QWidget {
public:
    BandWindow();

    void Apply(const BandState& state);
    std::function<void()> onCloseRequested;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    BandState shown_;
    QLabel* headline_;
};

} // namespace zorvel
