#pragma once

#include "platform/BandState.h"

#include <QWidget>
#include <vector>

namespace zorvel {

Rect ToRect(const QRect& area);

// Moves one of the program's windows from under the band while the band is shown: just below
// it, or above or beside it, where the window fits on the screen's free area. A window not shown
// yet is judged where the toolkit would show it, centred on the screen, with room for a frame.
void MoveClearOfBand(QWidget& window, const QWidget& band);

// The program's windows shown besides the band, its menus and tips aside.
std::vector<QWidget*> ShownProgramWindows(const QWidget& band);

} // namespace zorvel
