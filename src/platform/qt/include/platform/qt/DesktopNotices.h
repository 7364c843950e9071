#pragma once

#include "platform/Notifier.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace zorvel {

// Notices through the desktop's notification server (org.freedesktop.notifications on the
// session bus). Every call is asynchronous: a desktop without a server, or without a bus, drops
// the notice and never holds the band up.
class DesktopNotices : public QObject {
    Q_OBJECT
public:
    DesktopNotices();

    void Notify(DesktopNotice notice);

private slots:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    void Send(DesktopNotice notice);

    // Whether the server reads markup in a notice's text, asked once; plain text is escaped
    // where it does.
    std::optional<bool> serverReadsMarkup_;
    bool listening_ = false;
    // What a click does, for each notice the server has shown and not yet closed.
    std::map<uint, std::function<void()>> opened_;
};

} // namespace zorvel
