/*
 * Shows dated headlines in a two-column list inside a tool window, with a context menu beside it.
 * User gestures go outward: a signal reaches a lambda, which passes through Deliver to events_,
 * tested for null when the callback runs. The owner's calls go inward and change the rows, font,
 * date column width or on-top flag. Rows are identified to the outside by their current position,
 * so the receiver's own list has to follow the same order.
 */
#include "platform/qt/HistoryDialog.h"

#include "base/Cp1252.h"
#include "platform/Dispatch.h"
#include "platform/qt/HistoryAccessibility.h"
#include "platform/qt/MenuAccessibility.h"
#include "platform/qt/QtText.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvel {
namespace {

QString Text(const char* utf8) {
    return ToQString(FromUtf8(utf8));
}

} // namespace

// Used both for widths set by the program and for those dragged by the user: 40 gives 100, 130
// stays 130, 900 gives 160.
int BoundedDateColumnWidth(int pixels) {
    return std::clamp(pixels, 100, 160);
}

HistoryDialog::HistoryDialog()
    : QWidget(nullptr, Qt::Tool), list_(new QTreeWidget(this)), menu_(new QMenu(this)) {
    setObjectName("historyWindow");
    setWindowTitle(Text("Précédentes dépêches"));
    resize(640, 197);
    // The centring uses rect(), so the size must be set before this. Without a primary screen the
    // window is left unplaced.
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setStyleSheet("QWidget#historyWindow { background: rgb(80, 80, 80); }"
                  "QTreeWidget { background: rgb(56, 56, 56); color: white; border: none; }"
                  "QHeaderView::section { background: rgb(80, 80, 80); color: white; }");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    list_->setObjectName("historyList");
    MakeHistoryListAccessible(*list_);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Date", Text("Dépêches")});
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would move a row inserted at index 0 away from the top.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsMovable(false);
    list_->header()->setStretchLastSection(true);
    // Set before sectionResized is connected, so this starting width is not passed through the
    // bounds.
    list_->setColumnWidth(0, kHistoryDateWidth);
    SetFontPoints(kHistoryFontPoints);
    connect(list_->header(), &QHeaderView::sectionResized, this,
            [this](int column, int oldWidth, int newWidth) {
                KeepDateColumnInBounds(column, oldWidth, newWidth);
            });
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OpenRow(item ? list_->indexOfTopLevelItem(item) : -1); });

    MakeMenuSwitchesAccessible();
    menu_->setObjectName("historyMenu");
    auto* reset = menu_->addAction(Text("&Vider la liste des dépêches"));
    reset->setObjectName("historyReset");
    connect(reset, &QAction::triggered, this, [this] {
        Deliver("resetChosen", [this] {
            if (events_) events_->ResetChosen();
        });
    });
    // Its letter is T: the V belongs to the item above.
    alwaysOnTop_ = menu_->addAction(Text("&Toujours visible"));
    alwaysOnTop_->setObjectName("historyAlwaysOnTop");
    alwaysOnTop_->setCheckable(true);
    // Qt has already flipped the check mark when triggered fires; the window flag itself changes
    // only in SetAlwaysOnTop.
    connect(alwaysOnTop_, &QAction::triggered, this, [this] {
        Deliver("alwaysOnTopChosen", [this] {
            if (events_) events_->AlwaysOnTopChosen();
        });
    });
    menu_->addSeparator();
    // The band's own menu, reached from here with the keyboard alone, whatever the tray.
    auto* commands = menu_->addAction(Text("&Commandes de Zorvel..."));
    commands->setObjectName("historyCommands");
    connect(commands, &QAction::triggered, this, [this] {
        // Read before Deliver and captured by value, so the callback gets the place where the menu
        // stood at the time of the choice.
        const auto at = menu_->pos();
        Deliver("commandsChosen", [this, at] {
            if (events_) events_->CommandsChosen({at.x(), at.y()});
        });
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });
}

// Row 0 is the latest inserted, and -1 means that no row was meant; the number is passed on
// unchecked, so RowDoubleClicked has to accept -1.
void HistoryDialog::OpenRow(int row) {
    Deliver("rowDoubleClicked", [this, row] {
        if (events_) events_->RowDoubleClicked(row);
    });
}

// The list lets through the keys it does not use: Return and Enter open the selected row, Escape
// closes the window, and Shift+F10 opens the menu as the Menu key does.
void HistoryDialog::keyPressEvent(QKeyEvent* event) {
    const auto key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto* item = list_->currentItem();
        // The current item can be unselected, and then counts as no row.
        OpenRow(item && item->isSelected() ? list_->indexOfTopLevelItem(item) : -1);
    } else if (key == Qt::Key_Escape) {
        close();
    } else if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const auto* item = list_->currentItem();
        // With no current row the menu opens at the top left corner of the list's viewport.
        const QPoint at = item ? list_->visualItemRect(item).center() : QPoint();
        menu_->popup(list_->viewport()->mapToGlobal(at));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void HistoryDialog::InsertRowAtTop(const std::string& dateText, const std::string& headlineText) {
    // The list owns the new item. Every older row moves down by one: after two insertions, the
    // first is row 1.
    list_->insertTopLevelItem(0, new QTreeWidgetItem({ToQString(dateText), ToQString(headlineText)}));
}

void HistoryDialog::RemoveAllRows() {
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->setUpdatesEnabled(true);
}

void HistoryDialog::Show() {
    show();
    raise();
    activateWindow();
}

void HistoryDialog::SetAlwaysOnTop(bool onTop) {
    // setChecked does not emit triggered, so this call is not reported back as a user's choice.
    alwaysOnTop_->setChecked(onTop);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing the flags hides a window; it comes back as it was.
    if (wasVisible) show();
}

void HistoryDialog::SetFontPoints(int points) {
    QFont font("Arial");
    // Qt refuses point sizes of zero or less, so these fall back to the default.
    font.setPointSize(points > 0 ? points : kHistoryFontPoints);
    list_->setFont(font);
}

void HistoryDialog::SetDateColumnWidth(int pixels) {
    list_->setColumnWidth(0, BoundedDateColumnWidth(pixels));
}

void HistoryDialog::KeepDateColumnInBounds(int column, int, int newWidth) {
    if (column != 0) return;
    const int bounded = BoundedDateColumnWidth(newWidth);
    // Setting the width emits sectionResized again and re-enters this method. A drag to 300 sets
    // 160; the second call finds 160 already in bounds and stops there.
    if (bounded != newWidth) list_->setColumnWidth(0, bounded);
}

} // namespace zorvel
