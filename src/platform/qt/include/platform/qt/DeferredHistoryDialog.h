#pragma once

#include "platform/HistoryView.h"
#include "platform/qt/HistoryDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zorvel {

// The history window, made the first time it is shown: until then its rows and settings are kept
// here, as many users never open it.
class DeferredHistoryDialog : public HistoryView {
public:
    // The band, which the window keeps clear of as it shows.
    explicit DeferredHistoryDialog(const QWidget& band) : band_(band) {}

    void SetEvents(HistoryViewEvents& events) override;
    void InsertRowAtTop(const std::string& dateText, const std::string& headlineText) override;
    void RemoveAllRows() override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void SetAlwaysOnTop(bool onTop) override;
    void SetFontPoints(int points) override;
    void SetDateColumnWidth(int pixels) override;
    int DateColumnWidth() const override;

private:
    const QWidget& band_;
    HistoryViewEvents* events_ = nullptr;
    // Oldest first, as they came.
    std::vector<std::pair<std::string, std::string>> rows_;
    bool alwaysOnTop_ = false;
    int fontPoints_ = kHistoryFontPoints;
    int dateColumnWidth_ = kHistoryDateWidth;
    std::unique_ptr<HistoryDialog> dialog_;
};

} // namespace zorvel
