#pragma once

#include "platform/HistoryView.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <QWidget>

namespace zorvel {

constexpr int kHistoryFontPoints = 8;
constexpr int kHistoryDateWidth = 130;
// The date column is kept between 100 and 160 pixels wide.
int BoundedDateColumnWidth(int pixels);

// The history window: a sizeable tool window holding a two-column list, newest row first.
class HistoryDialog : public QWidget, public HistoryView {
public:
    HistoryDialog();

    void SetEvents(HistoryViewEvents& events) override { events_ = &events; }
    void InsertRowAtTop(const std::string& dateText, const std::string& headlineText) override;
    void RemoveAllRows() override;
    void Show() override;
    void Hide() override { hide(); }
    bool Visible() const override { return isVisible(); }
    void SetAlwaysOnTop(bool onTop) override;
    void SetFontPoints(int points) override;
    void SetDateColumnWidth(int pixels) override;
    int DateColumnWidth() const override { return list_->columnWidth(0); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenRow(int row);
    void KeepDateColumnInBounds(int column, int oldWidth, int newWidth);

    HistoryViewEvents* events_ = nullptr;
    QTreeWidget* list_;
    QMenu* menu_;
    QAction* alwaysOnTop_;
};

} // namespace zorvel
