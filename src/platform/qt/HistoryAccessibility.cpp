#include "platform/qt/HistoryAccessibility.h"

#include "platform/qt/LeafAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <vector>

namespace zorvel {
namespace {

constexpr int kColumns = 2;

// A cell of the header (no row) or of a row, which follows its row as rows come and go.
class HistoryCell : public LeafAccessible {
public:
    HistoryCell(QTreeWidget* list, QPersistentModelIndex row, int column)
        : list_(list), row_(std::move(row)), column_(column), header_(!row_.isValid()) {}

    bool Is(const QPersistentModelIndex& row, int column) const {
        return column_ == column && (header_ ? !row.isValid() : row_ == row);
    }
    // Where the toolkit's focus events find it among the list's children.
    int Index() const { return header_ ? column_ : (row_.row() + 1) * kColumns + column_; }

    bool isValid() const override { return list_ && (header_ || row_.isValid()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_.data());
    }
    QString text(QAccessible::Text which) const override {
        if (which != QAccessible::Name || !isValid()) return {};
        if (header_) return list_->headerItem()->text(column_);
        const auto* item = Item();
        return item->text(0) + " " + item->text(1);
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const auto* header = list_->header();
        if (header_) {
            const QPoint at = header->mapToGlobal(QPoint(header->sectionViewportPosition(column_), 0));
            return {at, QSize(header->sectionSize(column_), header->height())};
        }
        const auto at = list_->visualItemRect(Item());
        return {list_->viewport()->mapToGlobal(at.topLeft()), at.size()};
    }
    QAccessible::Role role() const override {
        return header_ ? QAccessible::ColumnHeader : QAccessible::ListItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid() || header_) return state;
        state.selectable = state.focusable = true;
        state.selected = Item()->isSelected();
        state.focused = list_->hasFocus() && list_->currentItem() == Item();
        return state;
    }

    QStringList actionNames() const override { return header_ ? QStringList{} : QStringList{pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && !header_ && isValid()) emit list_->itemDoubleClicked(Item(), column_);
    }

private:
    QTreeWidgetItem* Item() const { return list_->topLevelItem(row_.row()); }

    QPointer<QTreeWidget> list_;
    QPersistentModelIndex row_;
    int column_;
    bool header_;
};

class HistoryTable : public QAccessibleWidget {
public:
    explicit HistoryTable(QTreeWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~HistoryTable() override {
        for (auto id : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return (List()->topLevelItemCount() + 1) * kColumns; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const int row = index / kColumns - 1, column = index % kColumns;
        const QPersistentModelIndex at =
            row < 0 ? QPersistentModelIndex() : QPersistentModelIndex(List()->model()->index(row, 0));
        Forget();
        for (auto id : cells_) {
            auto* cell = static_cast<HistoryCell*>(QAccessible::accessibleInterface(id));
            if (cell->Is(at, column)) return cell;
        }
        auto* cell = new HistoryCell(List(), at, column);
        cells_.push_back(QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto id : cells_)
            if (QAccessible::accessibleInterface(id) == child && child->isValid())
                return static_cast<const HistoryCell*>(child)->Index();
        return -1;
    }

private:
    QTreeWidget* List() const { return static_cast<QTreeWidget*>(widget()); }
    // The cells of rows gone since.
    void Forget() const {
        std::erase_if(cells_, [](QAccessible::Id id) {
            if (QAccessible::accessibleInterface(id)->isValid()) return false;
            QAccessible::deleteAccessibleInterface(id);
            return true;
        });
    }

    mutable std::vector<QAccessible::Id> cells_;
};

QAccessibleInterface* HistoryInterface(const QString&, QObject* object) {
    auto* list = qobject_cast<QTreeWidget*>(object);
    return list && list->objectName() == "historyList" ? new HistoryTable(list) : nullptr;
}

} // namespace

void MakeHistoryListAccessible(QTreeWidget& list) {
    static const bool installed = (QAccessible::installFactory(&HistoryInterface), true);
    (void)installed;
    // An interface the toolkit made while the list had no name yet is its own: it goes.
    auto* made = QAccessible::queryAccessibleInterface(&list);
    if (made && !dynamic_cast<HistoryTable*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace zorvel
