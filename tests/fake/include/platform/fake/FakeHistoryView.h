/*
 * Keeps the history list in memory, so that tests can read its rows and settings directly and
 * raise events through the stored receiver.
 */
#pragma once

#include "platform/HistoryView.h"

#include <string>
#include <vector>

namespace zorvel {

// The history list as plain data, with its events for a test to raise.
class FakeHistoryView : public HistoryView {
public:
    void SetEvents(HistoryViewEvents& newEvents) override { events = &newEvents; }
    void InsertRowAtTop(const std::string& dateText, const std::string& headlineText) override {
        // Each new row becomes row 0, pushing older ones down; date and headline are joined as
        // "date | headline".
        rows.insert(rows.begin(), dateText + " | " + headlineText);
    }
    void RemoveAllRows() override { rows.clear(); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool Visible() const override { return visible; }
    void SetAlwaysOnTop(bool onTop) override { alwaysOnTop = onTop; }
    void SetFontPoints(int points) override { fontPoints = points; }
    void SetDateColumnWidth(int pixels) override { dateColumnWidth = pixels; }
    int DateColumnWidth() const override { return dateColumnWidth; }

    // Not owned, and null until SetEvents is called, so a test must not raise events before that.
    HistoryViewEvents* events = nullptr;
    std::vector<std::string> rows;
    bool visible = false;
    bool alwaysOnTop = false;
    int fontPoints = 8;
    int dateColumnWidth = 130;
};

} // namespace zorvel
