#pragma once

#include "platform/RepairDialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <vector>

namespace zorvel {

// "Réparer les pages": the entries whose markers found nothing, each with the markers suggested
// for it on its page as it reads now and the headline and link they extract, or why none were
// found; "Réparer" writes those found. Each showing reads the pages again. Closing hides it.
class RepairWindow : public QDialog {
public:
    RepairWindow();

    // The program behind the buttons from now on; it must outlive the window's use of it.
    void SetActions(RepairActions& actions) { actions_ = &actions; }
    // Shows the window and lists the broken entries afresh.
    void ShowInFront();

    QTreeWidget* Rows() const { return rows_; }
    QLabel* Status() const { return status_; }
    QPushButton* RepairButton() const { return repair_; }

private:
    void Suggest();
    void Repair();

    RepairActions* actions_ = nullptr;
    QTreeWidget* rows_;
    QLabel* status_;
    QPushButton* repair_;
    bool busy_ = false;
};

} // namespace zorvel
