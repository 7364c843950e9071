#pragma once

#include "platform/BandState.h"

#include <string>

namespace zorvel {

// What the history window's list reports to the application.
class HistoryViewEvents {
public:
    virtual ~HistoryViewEvents() = default;

    // A double click on the list, or Return on its selected row; -1 when no row is selected.
    virtual void RowDoubleClicked(int row) = 0;
    // The band's commands asked for from the window's menu, to open at a point of the screen.
    virtual void CommandsChosen(Point at) = 0;
    virtual void ResetChosen() = 0;
    virtual void AlwaysOnTopChosen() = 0;
};

// The history window as the platform shows it: a list of two columns, newest row first.
class HistoryView {
public:
    virtual ~HistoryView() = default;
    // Where the list reports from now on; the events must outlive the view's use of them.
    virtual void SetEvents(HistoryViewEvents& events) = 0;
    virtual void InsertRowAtTop(const std::string& dateText, const std::string& headlineText) = 0;
    virtual void RemoveAllRows() = 0;
    // Shows the window and brings it to the front.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Keeps the window above others, and ticks its menu item to match.
    virtual void SetAlwaysOnTop(bool onTop) = 0;
    virtual void SetFontPoints(int points) = 0;
    virtual void SetDateColumnWidth(int pixels) = 0;
    virtual int DateColumnWidth() const = 0;
};

} // namespace zorvel
