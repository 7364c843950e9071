/*
 * Shows the repairs proposed for failing pages and applies them when the user agrees. Each
 * ShowInFront asks the actions object for suggestions and fills the table; the button then calls
 * Repair on the same object, and closing reports Closed. The actions must be set before the window
 * is shown, or it stays empty. The busy_ flag keeps Suggest and Repair from running while
 * suggestions are still being gathered.
 */
#include "platform/qt/RepairWindow.h"

#include "base/Cp1252.h"
#include "base/FlagGuard.h"
#include "platform/Dispatch.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvel {

RepairWindow::RepairWindow()
    : rows_(new QTreeWidget(this)), status_(new QLabel(this)),
      repair_(new QPushButton(QString::fromUtf8("&Réparer"), this)) {
    setObjectName("repairWindow");
    setWindowTitle(QString::fromUtf8("Réparer les pages"));
    setMinimumSize(720, 280);

    rows_->setObjectName("rows");
    rows_->setRootIsDecorated(false);
    rows_->setHeaderLabels(
        {"Page", QString::fromUtf8("Légende"), "Nouveaux marqueurs", "Titre extrait", "Lien extrait"});
    rows_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // What the pages, not the user, wrote: never read as markup.
    status_->setObjectName("status");
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(repair_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    // Stays off until Suggest has found something to write.
    repair_->setEnabled(false);
    repair_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows_);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    connect(repair_, &QPushButton::clicked, this, [this] { Deliver("Repair", [this] { Repair(); }); });
    // Every way of closing it (the button, Escape, the window's own) ends in `finished`.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The accept() in Repair ends here too, so Closed also follows a successful repair.
    connect(this, &QDialog::finished, this, [this] {
        Deliver("Closed", [this] {
            if (actions_) actions_->Closed();
        });
    });
}

// Shown before the reading starts, so the user sees the window and its progress text meanwhile.
// Calling it on an open window reads the pages again.
void RepairWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
    Deliver("Suggest", [this] { Suggest(); });
}

// The pages are read with window messages flowing, so the button waits until it is over.
void RepairWindow::Suggest() {
    // Showing the window again during the reading would otherwise start a second one inside the
    // first.
    if (busy_ || !actions_) return;
    repair_->setEnabled(false);
    rows_->clear();
    status_->setText(QString::fromUtf8("Lecture des pages…"));
    std::vector<RepairRow> rows;
    {
        // The scope ends before the table is filled, so the flag covers just the call that lets
        // messages through.
        const FlagGuard busy(busy_);
        rows = actions_->Suggest();
    }
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(rows_);
        item->setText(0, ToQString(row.page));
        item->setText(1, ToQString(row.caption));
        // The third column holds the new markers, or the reason why none were found.
        item->setText(2, ToQString(row.found ? row.markers : row.reason));
        item->setText(3, ToQString(row.headline));
        item->setText(4, ToQString(row.link));
    }
    // One usable row is enough: with three rows and one found, the button is enabled; with three
    // and none found, it stays off and the text says so.
    const auto found = std::ranges::count_if(rows, [](const RepairRow& row) { return row.found; });
    repair_->setEnabled(found > 0);
    status_->setText(rows.empty() ? QString::fromUtf8("Aucune page en échec : rien à réparer.")
                     : found == 0 ? QString::fromUtf8("Aucun marqueur trouvé pour ces pages.")
                                  : QString::fromUtf8("« Réparer » écrit les marqueurs trouvés."));
}

void RepairWindow::Repair() {
    // If the actions object returns false, the window stays open with its rows, and the user can
    // try again.
    if (busy_ || !actions_ || !actions_->Repair()) return;
    // The window may be kept and shown again, so the finished rows are not left in it.
    rows_->clear();
    repair_->setEnabled(false);
    accept();
}

} // namespace zorvel
