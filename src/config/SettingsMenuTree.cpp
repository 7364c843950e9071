/*
 * Builds the band's popup menu as data, with its commands, its "Configuration" tree and the ticks
 * it starts with. BuildBandMenu drives a TreeBuilder, whose methods each fill in an item and add
 * it to one shared model. The id returned for a submenu is the parent of the items below it, so a
 * submenu must be added before its contents. Choices that stand for a number come from tables of
 * tagged items, and the truncation table also decides which headline lengths are accepted.
 */
#include "base/Cp1252.h"
#include "config/SettingsMenu.h"

#include <algorithm>
#include <span>

namespace zorvel {
namespace {

struct TagItem {
    // Items are looked up by name alone, without their parent, so a name must be unique across the
    // whole menu and not just within its table.
    const char* name;
    const char* caption; // UTF-8 here, Windows-1252 in the menu
    int tag;
};

// Tags are minutes, and the captions finish the submenu's "toutes les...": "minutes" is every
// minute (1), "heures" every hour (60) and "jours" every day (24 × 60 = 1440).
constexpr TagItem kRefreshItems[] = {
    {"refreshEvery1", "minutes", 1},       {"refreshEvery2", "2 minutes", 2},
    {"refreshEvery3", "3 minutes", 3},     {"refreshEvery5", "5 minutes", 5},
    {"refreshEvery10", "10 minutes", 10},  {"refreshEvery15", "15 minutes", 15},
    {"refreshEvery30", "30 minutes", 30},  {"refreshEvery60", "heures", 60},
    {"refreshEvery120", "2 heures", 120},  {"refreshEvery360", "6 heures", 360},
    {"refreshEvery720", "12 heures", 720}, {"refreshEvery1440", "jours", 1440},
};

// Tags count how often a headline is shown; 0 means no limit, which is why "en boucle" carries 0
// although it comes last.
constexpr TagItem kMaxDisplayItems[] = {
    {"show1Time", "1 fois", 1},  {"show2Times", "2 fois", 2}, {"show3Times", "3 fois", 3},
    {"show4Times", "4 fois", 4}, {"show5Times", "5 fois", 5}, {"showAlways", "en boucle", 0},
};

constexpr TagItem kZorvelFontItems[] = {
    {"bandFont8", "8", 8}, {"bandFont9", "9", 9}, {"bandFont10", "10", 10}, {"bandFont11", "11", 11}};

constexpr TagItem kArchiveFontItems[] = {
    {"historyFont8", "8", 8}, {"historyFont10", "10", 10}, {"historyFont12", "12", 12}};

// Two tags are not lengths: 0 lets the font size decide and -1 turns cutting off.
// IsOfferedNewsLength searches these rows, so adding or removing one also changes which lengths
// are accepted.
constexpr TagItem kNewsLengthItems[] = {
    {"cutAuto", "Automatique", 0},         {"cutAt50", "50 caractères", 50},
    {"cutAt60", "60 caractères", 60},      {"cutAt70", "70 caractères", 70},
    {"cutAt80", "80 caractères", 80},      {"cutAt90", "90 caractères", 90},
    {"cutAt100", "100 caractères", 100},   {"cutAt110", "110 caractères", 110},
    {"cutAt120", "120 caractères", 120},   {"cutAt130", "130 caractères", 130},
    {"cutAt140", "140 caractères", 140},   {"cutAt150", "150 caractères", 150},
    {"neverCut", "Ne pas tronquer !", -1},
};

// Builds items in menu order; every caption is converted to Windows-1252 once, here.
class TreeBuilder {
public:
    MenuItemId Submenu(MenuItemId parent, const char* name, const char* caption) {
        return Add(Make(parent, name, caption, MenuItemKind::Submenu));
    }
    void Command(MenuItemId parent, const char* name, const char* caption) {
        Add(Make(parent, name, caption, MenuItemKind::Command));
    }
    void Separator(MenuItemId parent, const char* name) {
        Add(Make(parent, name, "-", MenuItemKind::Separator));
    }
    MenuItemId AutoCheck(MenuItemId parent, const char* name, const char* caption, bool checked,
                         int group = 0) {
        auto item = Make(parent, name, caption, MenuItemKind::Check);
        item.AutoCheck = true;
        item.GroupIndex = group;
        item.Checked = checked;
        return Add(std::move(item));
    }
    // `autoCheck` says whether a click moves the tick by itself; `tag` stays 0 where the name
    // alone identifies the choice.
    MenuItemId Radio(MenuItemId parent, const char* name, const char* caption, bool autoCheck, int group,
                     bool checked, int tag = 0) {
        auto item = Make(parent, name, caption, MenuItemKind::Radio);
        item.AutoCheck = autoCheck;
        item.GroupIndex = group;
        item.Checked = checked;
        item.Tag = tag;
        return Add(std::move(item));
    }
    // A submenu of tag items: one radio group, none ticked until start-up matches a value.
    void TagSubmenu(MenuItemId parent, const char* name, const char* caption,
                    std::span<const TagItem> items) {
        auto submenu = Submenu(parent, name, caption);
        // autoCheck is false here, so a click alone moves no tick; the ticks are drawn from the
        // setting once it has changed. The row tagged 15 becomes "refreshEvery15" with Tag 15.
        for (const auto& tagItem : items)
            Radio(submenu, tagItem.name, tagItem.caption, false, 0, false, tagItem.tag);
    }

    MenuModel model;

private:
    MenuItemId Add(MenuItem item) { return model.Add(std::move(item)); }
    static MenuItem Make(MenuItemId parent, const char* name, const char* caption, MenuItemKind kind) {
        MenuItem item;
        item.Name = name;
        item.Caption = FromUtf8(caption);
        item.Kind = kind;
        item.Parent = parent;
        return item;
    }
};

} // namespace

// The special values count as offered: 0, -1 and 70 give true, while 75 gives false because no row
// has that tag.
bool IsOfferedNewsLength(int length) {
    return std::any_of(std::begin(kNewsLengthItems), std::end(kNewsLengthItems),
                       [length](const TagItem& item) { return item.tag == length; });
}

MenuModel BuildBandMenu() {
    TreeBuilder menu;
    // The root menu is completed before this submenu gets its items. That works because the parent
    // id decides where an item belongs, while the order of calls matters only among items of the
    // same parent.
    const auto configuration = menu.Submenu(kMenuRoot, "configuration", "Configuration");
    menu.Separator(kMenuRoot, "separatorAboveHistory");
    menu.Command(kMenuRoot, "history", "Historique des &dépêches");
    menu.Command(kMenuRoot, "refresh", "&Réactualiser les informations");
    menu.Separator(kMenuRoot, "separatorAboveAbout");
    menu.Command(kMenuRoot, "about", "À &propos...");
    menu.Command(kMenuRoot, "help", "Ai&de");
    menu.Separator(kMenuRoot, "separatorAboveQuit");
    menu.Command(kMenuRoot, "quit", "&Quitter");
    menu.Command(kMenuRoot, "minimise", "&Minimiser");

    const auto effects = menu.Submenu(configuration, "effects", "&Effets");
    // The starting ticks here and below agree with a fresh Settings: scroll, 20 %, transparent
    // sleep, double click, title shown, always on top, titles archived. A default changed in one
    // place only would show a wrong tick until the ticks are redrawn.
    menu.Radio(effects, "scroll", "&Scroll vertical", true, 0, true);
    menu.Radio(effects, "fade", "&Fondu", true, 0, false);
    menu.Radio(effects, "telex", "&Telex", true, 0, false);
    menu.Separator(effects, "separatorAboveActiveWindow");
    // Group 1 keeps this check item apart from the three transition radios in group 0, so it can
    // be on with any of them.
    menu.AutoCheck(effects, "activeWindow", "&Affichage fenêtre active", false, 1);

    const auto transparency = menu.Submenu(configuration, "transparency", "&Transparence");
    menu.Radio(transparency, "opacityFull", "Aucune", true, 0, false);
    menu.Radio(transparency, "transparent20", "20 %", true, 0, true);
    menu.Radio(transparency, "transparent25", "25 %", true, 0, false);
    menu.Radio(transparency, "transparent50", "50 %", true, 0, false);
    menu.Radio(transparency, "transparent75", "75 %", true, 0, false);

    const auto sleep = menu.Submenu(configuration, "autoSleep", "&Mise en retrait automatique");
    menu.Radio(sleep, "sleepTransparent", "Transparent", true, 0, true);
    menu.Radio(sleep, "sleepInvisible", "Invisible", true, 0, false);
    menu.Radio(sleep, "sleepOff", "Désactivé", true, 0, false);

    const auto click = menu.Submenu(configuration, "clickMode", "&Lire les dépêches par");
    menu.Radio(click, "singleClick", "&Simple clic", true, 0, false);
    menu.Radio(click, "doubleClick", "&Double clic", true, 0, true);

    // Changed only from the preferences, so never shown.
    const auto title = menu.AutoCheck(configuration, "showTitle", "&Afficher le titre", true);
    menu.model.SetVisible(title, false);
    menu.AutoCheck(configuration, "alwaysOnTop", "Toujours &visible", true);

    // "&Aucun" is a group of its own: ticking it leaves the other two ticks as they are.
    const auto archive = menu.Submenu(configuration, "archive", "Archivage");
    menu.Radio(archive, "archiveNothing", "&Aucun", false, 0, false);
    // Titles and pages share group 1 because they exclude each other: the setting behind them
    // holds one Archiving value.
    menu.Radio(archive, "archiveTitles", "Archiver les &titres", false, 1, true);
    menu.Radio(archive, "archivePages", "Archiver les titres et les &pages", false, 1, false);

    // A value with no row in its table, such as a refresh of 7 minutes, has no item that could
    // show it.
    menu.TagSubmenu(configuration, "refreshInterval", "Vérifier les nouvelles dépêches toutes les...",
                    kRefreshItems);
    menu.TagSubmenu(configuration, "maxDisplay", "Afficher les nouvelles dépêches...", kMaxDisplayItems);
    menu.TagSubmenu(configuration, "bandFontSize", "Taille police d'affichage Zorvel", kZorvelFontItems);
    menu.TagSubmenu(configuration, "historyFontSize", "Taille police d'affichage de l'historique",
                    kArchiveFontItems);
    menu.TagSubmenu(configuration, "newsLength", "Tronquer le titre de la dépêche si plus grand que...",
                    kNewsLengthItems);
    menu.Command(configuration, "updateScript", "Mettre à jour Zorvel.ini");
    menu.Command(configuration, "addPage", "Ajouter une page…");
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // model would be copied.
    return std::move(menu.model);
}

} // namespace zorvel
