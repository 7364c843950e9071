#pragma once

#include "platform/PopupMenu.h"

#include <QMenu>
#include <map>
#include <memory>
#include <vector>

namespace zorvel {

// The popup menu as QMenu and QAction, built from the model's tree the first time it is needed,
// so that menus never opened cost nothing. Captions keep their
// "&" mnemonics; radio items of one submenu and group share an exclusive QActionGroup, so they
// are drawn with a dot. Ticks, captions and visibility are copied from the model when the menu
// opens, and a submenu's again as it opens; a choice is only reported, and the application
// changes the ticks in the model.
class QtPopupMenu : public PopupMenu {
public:
    QtPopupMenu(const MenuModel& model, PopupMenuEvents events);
    ~QtPopupMenu() override;

    void Popup(Point at) override;

    QMenu* Root();
    QAction* Action(MenuItemId id);
    // Runs as the menu is about to show, before `opened` is reported: a tray host that opens the
    // menu by itself has the band shown first, as the program's own popup does.
    void SetBeforeOpening(std::function<void()> beforeOpening);

private:
    void Build(MenuItemId parent, QMenu* menu);
    void AddItem(MenuItemId id, QMenu* menu);
    void SyncItem(MenuItemId id);

    const MenuModel& model_;
    PopupMenuEvents events_;
    std::function<void()> beforeOpening_;
    std::unique_ptr<QMenu> root_;
    std::vector<QAction*> actions_;
    std::map<std::pair<MenuItemId, int>, QActionGroup*> radioGroups_;
};

} // namespace zorvel
