/*
 * Presents checkable menu items to assistive tools as check boxes or radio buttons. A factory
 * registered with QAccessible builds a MenuSwitch for each action that qualifies and returns null
 * for other objects. The switch keeps no copy of the item's state: it reads the menu and the
 * action when asked, and toggling goes through the action's own trigger.
 */
#include "platform/qt/MenuAccessibility.h"

#include "platform/qt/LeafAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace zorvel {
namespace {

// The caption without its mnemonic marks: "&&" is a plain "&".
QString WithoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype at = 0; at < caption.size(); ++at) {
        // Skips the mark and keeps what follows: "&Toujours" gives "Toujours", "A && B" gives "A &
        // B". A lone "&" at the end stays.
        if (caption[at] == '&' && at + 1 < caption.size()) ++at;
        plain += caption[at];
    }
    return plain;
}

class MenuSwitch : public LeafAccessible {
public:
    MenuSwitch(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    // Both pointers turn null when their object is destroyed, which makes the interface invalid
    // instead of leaving it dangling.
    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_.data());
    }
    QString text(QAccessible::Text which) const override {
        return which == QAccessible::Name ? WithoutMnemonic(action_->text()) : QString();
    }
    QRect rect() const override {
        const auto at = menu_->actionGeometry(action_);
        return {menu_->mapToGlobal(at.topLeft()), at.size()};
    }
    QAccessible::Role role() const override {
        // Only an exclusive group makes its items radio buttons; without one, each is a check box.
        const auto* group = action_->actionGroup();
        return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.checkable = true;
        state.checked = action_->isChecked();
        state.focusable = true;
        state.focused = state.selected = menu_->activeAction() == action_;
        state.disabled = !action_->isEnabled();
        state.invisible = !action_->isVisible() || !menu_->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {toggleAction()}; }
    // As a click does: the menus close, then the item is chosen.
    void doAction(const QString& action) override {
        if (action != toggleAction() || !isValid()) return;
        QMenu* top = menu_;
        // Climbs from a submenu to the outermost menu, stopping at the first parent that is not a
        // QMenu.
        while (auto* above = qobject_cast<QMenu*>(top->parentWidget()))
            top = above;
        top->hide();
        action_->trigger();
    }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

QAccessibleInterface* SwitchInterface(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    // The action's parent must be the menu itself, as with menu->addAction(text); one owned by
    // another object gets no switch.
    auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
    if (!menu || !action->isCheckable() || action->isSeparator() || action->menu()) return nullptr;
    return new MenuSwitch(menu, action);
}

} // namespace

void MakeMenuSwitchesAccessible() {
    // The static initialiser runs once, so further calls do not register the factory again.
    static const bool installed = (QAccessible::installFactory(&SwitchInterface), true);
    (void)installed;
}

} // namespace zorvel
