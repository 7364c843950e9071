/*
 * Shows a MenuModel as a Qt menu and reports what the user does through PopupMenuEvents. The Qt
 * menu is built on the first need of Root(), which walks the model from its root and records one
 * QAction per item id in actions_. The structure is built once; captions, visibility and ticks are
 * read from the model again at each opening, after the application has had its events.
 */
#include "platform/qt/QtPopupMenu.h"

#include "platform/Dispatch.h"
#include "platform/qt/MenuAccessibility.h"
#include "platform/qt/QtText.h"

#include <QActionGroup>

namespace zorvel {

QtPopupMenu::QtPopupMenu(const MenuModel& model, PopupMenuEvents events)
    : model_(model), events_(std::move(events)) {}

QtPopupMenu::~QtPopupMenu() = default;

// The position is in desktop coordinates. The call returns while the menu is still open; the
// choice arrives later through the events.
void QtPopupMenu::Popup(Point at) {
    Root()->popup(QPoint(at.x, at.y));
}

// May be called after the menu is built, as the tray icon does: the opening handler reads the
// member each time.
void QtPopupMenu::SetBeforeOpening(std::function<void()> beforeOpening) {
    beforeOpening_ = std::move(beforeOpening);
}

// Root() makes sure actions_ is filled. An id outside the model makes at() throw.
QAction* QtPopupMenu::Action(MenuItemId id) {
    Root();
    return actions_.at(static_cast<std::size_t>(id));
}

QMenu* QtPopupMenu::Root() {
    if (root_) return root_.get();
    MakeMenuSwitchesAccessible();
    root_ = std::make_unique<QMenu>();
    // Sized before Build, since AddItem stores by index.
    actions_.assign(static_cast<std::size_t>(model_.Count()), nullptr);
    Build(kMenuRoot, root_.get());
    QObject::connect(root_.get(), &QMenu::aboutToShow, [this] {
        Deliver("beforeOpening", beforeOpening_);
        Deliver("opened", events_.opened);
        // Last, so that what the application changes in the two calls above already shows in this
        // opening.
        for (MenuItemId id = 0; id < model_.Count(); ++id)
            SyncItem(id);
    });
    // Qt hides the menus before it triggers the chosen action, so `closed` comes first.
    QObject::connect(root_.get(), &QMenu::aboutToHide, [this] { Deliver("closed", events_.closed); });
    return root_.get();
}

void QtPopupMenu::Build(MenuItemId parent, QMenu* menu) {
    for (auto id : model_.Children(parent))
        AddItem(id, menu);
}

// The Qt objects made here belong to the menu they are added to, so destroying root_ frees the
// whole tree.
void QtPopupMenu::AddItem(MenuItemId id, QMenu* menu) {
    const auto& item = model_.Item(id);
    QAction* action = nullptr;
    switch (item.kind) {
    case MenuItemKind::Separator:
        action = menu->addSeparator();
        break;
    case MenuItemKind::Submenu: {
        auto* submenu = menu->addMenu(ToQString(item.caption));
        QObject::connect(submenu, &QMenu::aboutToShow, [this, id] {
            Deliver("submenuOpening", [this, id] {
                if (events_.submenuOpening) events_.submenuOpening(id);
            });
            // The application may have changed ticks as the submenu opened.
            for (auto child : model_.Children(id))
                SyncItem(child);
        });
        // Recursion fills the submenu at once, not when it opens.
        Build(id, submenu);
        // The submenu's entry in its parent menu, through which SyncItem sets its caption and
        // visibility.
        action = submenu->menuAction();
        break;
    }
    case MenuItemKind::Command:
    case MenuItemKind::Check:
    case MenuItemKind::Radio:
        action = menu->addAction(ToQString(item.caption));
        action->setCheckable(item.kind != MenuItemKind::Command);
        // Qt has already flipped a checkable action's tick by now; the next SyncItem sets it back
        // to what the model says.
        QObject::connect(action, &QAction::triggered, [this, id] {
            Deliver("chosen", [this, id] {
                if (events_.chosen) events_.chosen(id);
            });
        });
        break;
    }
    if (item.kind == MenuItemKind::Radio) {
        // Keyed by parent as well as index, so equal group indexes in two submenus stay separate
        // groups.
        auto& group = radioGroups_[{item.parent, item.groupIndex}];
        if (!group) {
            group = new QActionGroup(menu);
            // Optional: the data may leave a group with no tick at all.
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        group->addAction(action);
    }
    if (item.isDefault) menu->setDefaultAction(action);
    actions_[static_cast<std::size_t>(id)] = action;
}

void QtPopupMenu::SyncItem(MenuItemId id) {
    const auto& item = model_.Item(id);
    auto* action = Action(id);
    action->setVisible(item.visible);
    // A separator has only its visibility to update.
    if (item.kind == MenuItemKind::Separator) return;
    action->setText(ToQString(item.caption));
    if (action->isCheckable()) action->setChecked(item.checked);
}

} // namespace zorvel
