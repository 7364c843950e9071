#include "base/Cp1252.h"
#include "config/SettingsMenu.h"

#include <algorithm>

#include <span>

namespace zorvel {
namespace {

struct TagItem {
    const char* name;
    const char* caption; // UTF-8 here, Windows-1252 in the menu
    int tag;
};

constexpr TagItem kRefreshItems[] = {
    {"minutes1", "minutes", 1},        {"N2minutes1", "2 minutes", 2},    {"N3minutes1", "3 minutes", 3},
    {"N5minutes1", "5 minutes", 5},    {"N10minutes1", "10 minutes", 10}, {"N15minutes1", "15 minutes", 15},
    {"N30minutes1", "30 minutes", 30}, {"heures1", "heures", 60},         {"N2heures1", "2 heures", 120},
    {"N6heures1", "6 heures", 360},    {"N12heures1", "12 heures", 720},  {"jours1", "jours", 1440},
};

constexpr TagItem kMaxDisplayItems[] = {
    {"N1fois1", "1 fois", 1}, {"N2fois1", "2 fois", 2}, {"N3fois1", "3 fois", 3},
    {"N4fois1", "4 fois", 4}, {"N5fois1", "5 fois", 5}, {"enboucle1", "en boucle", 0},
};

constexpr TagItem kZorvelFontItems[] = {
    {"N81", "8", 8}, {"N91", "9", 9}, {"N101", "10", 10}, {"N111", "11", 11}};

constexpr TagItem kArchiveFontItems[] = {{"N82", "8", 8}, {"N92", "10", 10}, {"N102", "12", 12}};

constexpr TagItem kNewsLengthItems[] = {
    {"MNU_auto", "Automatique", 0},
    {"N501", "50 caractères", 50},
    {"N601", "60 caractères", 60},
    {"N70caractres1", "70 caractères", 70},
    {"N80caractres1", "80 caractères", 80},
    {"N9050caractres1", "90 caractères", 90},
    {"N100caractres1", "100 caractères", 100},
    {"N110caractres1", "110 caractères", 110},
    {"N120caractres1", "120 caractères", 120},
    {"N130caractres1", "130 caractères", 130},
    {"N140caractres1", "140 caractères", 140},
    {"N150caractres1", "150 caractères", 150},
    {"Nepastronquer1", "Ne pas tronquer !", -1},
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

bool IsOfferedNewsLength(int length) {
    return std::any_of(std::begin(kNewsLengthItems), std::end(kNewsLengthItems),
                       [length](const TagItem& item) { return item.tag == length; });
}

MenuModel BuildBandMenu() {
    TreeBuilder menu;
    const auto configuration = menu.Submenu(kMenuRoot, "Configuration1", "Configuration");
    menu.Separator(kMenuRoot, "N4");
    menu.Command(kMenuRoot, "MNU_Archive", "Historique des &dépêches");
    menu.Command(kMenuRoot, "MNU_Refresh", "&Réactualiser les informations");
    menu.Separator(kMenuRoot, "N1");
    menu.Command(kMenuRoot, "MNU_About", "À &propos...");
    menu.Command(kMenuRoot, "MNU_Aide", "Ai&de");
    menu.Separator(kMenuRoot, "N2");
    menu.Command(kMenuRoot, "MNU_Exit", "&Quitter");
    menu.Command(kMenuRoot, "MNU_Quitter", "&Minimiser");

    const auto effects = menu.Submenu(configuration, "MNU_Effets", "&Effets");
    menu.Radio(effects, "MNU_Scroll", "&Scroll vertical", true, 0, true);
    menu.Radio(effects, "MNU_Fade", "&Fondu", true, 0, false);
    menu.Radio(effects, "MNU_Telex", "&Telex", true, 0, false);
    menu.Separator(effects, "N3");
    menu.AutoCheck(effects, "MNU_ActiveWindow", "&Affichage fenêtre active", false, 1);

    const auto transparency = menu.Submenu(configuration, "MNU_Trans", "&Transparence");
    menu.Radio(transparency, "MNU_Trans0", "Aucune", true, 0, false);
    menu.Radio(transparency, "MNU_Trans20", "20 %", true, 0, true);
    menu.Radio(transparency, "MNU_Trans25", "25 %", true, 0, false);
    menu.Radio(transparency, "MNU_Trans50", "50 %", true, 0, false);
    menu.Radio(transparency, "MNU_Trans75", "75 %", true, 0, false);

    const auto sleep = menu.Submenu(configuration, "MNU_AutoSleep", "&Mise en retrait automatique");
    menu.Radio(sleep, "MNU_SleepTrans", "Transparent", true, 0, true);
    menu.Radio(sleep, "MNU_SleepInvisible", "Invisible", true, 0, false);
    menu.Radio(sleep, "MNU_NoSleep", "Désactivé", true, 0, false);

    const auto click = menu.Submenu(configuration, "MNU_TypeClic", "&Lire les dépêches par");
    menu.Radio(click, "MNU_SimpleClic", "&Simple clic", true, 0, false);
    menu.Radio(click, "MNU_DoubleClic", "&Double clic", true, 0, true);

    // Changed only from the preferences, so never shown.
    const auto title = menu.AutoCheck(configuration, "MNU_Title", "&Afficher le titre", true);
    menu.model.SetVisible(title, false);
    menu.AutoCheck(configuration, "MNU_Visible", "Toujours &visible", true);

    // "&Aucun" is a group of its own: ticking it leaves the other two ticks as they are.
    const auto archive = menu.Submenu(configuration, "MNU_SaveOnDiskMain", "Archivage");
    menu.Radio(archive, "MNU_SaveNothingDisk", "&Aucun", false, 0, false);
    menu.Radio(archive, "MNU_SaveOnDisk", "Archiver les &titres", false, 1, true);
    menu.Radio(archive, "MNU_SaveAllOnDisk", "Archiver les titres et les &pages", false, 1, false);

    menu.TagSubmenu(configuration, "MNU_RefreshInterval", "Vérifier les nouvelles dépêches toutes les...",
                    kRefreshItems);
    menu.TagSubmenu(configuration, "MNU_MaxDisplay", "Afficher les nouvelles dépêches...", kMaxDisplayItems);
    menu.TagSubmenu(configuration, "MNU_ZorvelFontSize", "Taille police d'affichage Zorvel",
                    kZorvelFontItems);
    menu.TagSubmenu(configuration, "MNU_ArchiveFontSize", "Taille police d'affichage de l'historique",
                    kArchiveFontItems);
    menu.TagSubmenu(configuration, "MNU_NewsLength", "Tronquer le titre de la dépêche si plus grand que...",
                    kNewsLengthItems);
    menu.Command(configuration, "MNU_UpdateZorvelIni", "Mettre à jour Zorvel.ini");
    return std::move(menu.model);
}

} // namespace zorvel
