#include "platform/qt/QtTrayIcon.h"

#include "platform/Dispatch.h"
#include "platform/qt/BandPictures.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtText.h"
#include "platform/qt/X11Desktop.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>

namespace zorvel {

QtTrayIcon::QtTrayIcon(TrayIconEvents& events)
    : events_(events), lamps_{QIcon(ReadBuiltInPicture(":/tray/lamp-red.png")),
                              QIcon(ReadBuiltInPicture(":/tray/lamp-green.png")),
                              QIcon(ReadBuiltInPicture(":/tray/lamp-blue.png"))} {
    QPixmap transparent(32, 32);
    transparent.fill(Qt::transparent);
    empty_ = QIcon(transparent);
    icon_.setIcon(empty_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        // A press of the right button, or the host's request for the menu, is Context. A docked
        // icon's single click (Trigger) and the middle button are not the icon's business; over
        // D-Bus, Trigger is the host's primary click, which stands for the double click there.
        if (reason == QSystemTrayIcon::DoubleClick || (reason == QSystemTrayIcon::Trigger && menuExported_))
            Deliver("doubleClicked", [this] { events_.TrayIconDoubleClicked(); });
        if (reason == QSystemTrayIcon::Context) {
            poppingUp_ = true;
            Deliver("rightButtonDown", [this] { events_.TrayIconRightButtonDown(); });
            poppingUp_ = false;
        }
    });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QtTrayIcon::~QtTrayIcon() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void QtTrayIcon::Show(const TrayIconData& data) {
    const int lamp = static_cast<int>(data.picture);
    const bool hasLamp = lamp >= 0 && lamp < static_cast<int>(lamps_.size());
    icon_.setIcon(hasLamp ? lamps_[static_cast<std::size_t>(lamp)] : empty_);
    icon_.setToolTip(ToQString(data.tip));
}

void QtTrayIcon::Add(const TrayIconData& data) {
    if (icon_.isVisible()) return;
    Show(data);
    icon_.show();
}

void QtTrayIcon::Remove() {
    icon_.hide();
}

void QtTrayIcon::Modify(const TrayIconData& data) {
    if (icon_.isVisible()) Show(data);
}

void QtTrayIcon::SetMenu(PopupMenu& menu) {
    auto& popupMenu = dynamic_cast<QtPopupMenu&>(menu);
    auto* root = popupMenu.Root();
    icon_.setContextMenu(root);
    // Qt gives the menu a platform menu only when it exports it over D-Bus. A docked icon would
    // pop the menu up by itself as the right button goes down, before the program has shown the
    // band; there the program keeps popping it up itself.
    menuExported_ = root->platformMenu() != nullptr;
    if (!menuExported_) {
        icon_.setContextMenu(nullptr);
        return;
    }
    popupMenu.SetBeforeOpening([this] {
        if (!poppingUp_) Deliver("menuOpening", [this] { events_.TrayMenuOpening(); });
    });
}

bool QtTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Reported once the event has been handled, outside the toolkit's event processing.
    if (eventType == "xcb_generic_event_t" && X11TrayHostAnnounced(message))
        QTimer::singleShot(0, &icon_,
                           [this] { Deliver("hostStarted", [this] { events_.TrayHostStarted(); }); });
    return false;
}

} // namespace zorvel
