#include "platform/qt/DesktopNotices.h"

#include "platform/Dispatch.h"
#include "platform/qt/ProgramIcon.h"
#include "platform/qt/QtText.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>

namespace zorvel {
namespace {

const QString kService = "org.freedesktop.Notifications";
const QString kPath = "/org/freedesktop/Notifications";
const QString kInterface = "org.freedesktop.Notifications";
// A server that is slow to answer is given up on, so that no call is left waiting for ever.
constexpr int kCallTimeoutMs = 5000;

// The program's icon as the notification protocol carries a picture: width, height, bytes per
// row, alpha, bits per sample, samples per pixel, then the pixels in RGBA order.
struct NoticePicture {
    QImage image;
};

// The order and the integer types written here form the D-Bus signature (iiibiiay), so a changed
// type would no longer match the protocol. After conversion a pixel takes 4 bytes: an image 48
// pixels wide has rows of 192 bytes.
QDBusArgument& operator<<(QDBusArgument& out, const NoticePicture& picture) {
    const QImage image = picture.image.convertToFormat(QImage::Format_RGBA8888);
    out.beginStructure();
    out << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char*>(image.constBits()),
                      static_cast<int>(image.sizeInBytes()));
    out.endStructure();
    return out;
}

// The protocol never sends a picture back.
const QDBusArgument& operator>>(const QDBusArgument& in, NoticePicture&) {
    return in;
}

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

QString EscapedMarkup(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace
} // namespace zorvel

Q_DECLARE_METATYPE(zorvel::NoticePicture)

namespace zorvel {

DesktopNotices::DesktopNotices() {
    // Without this registration the picture could not be marshalled inside the hints, where it
    // travels as a QVariant.
    qDBusRegisterMetaType<NoticePicture>();
}

void DesktopNotices::Notify(DesktopNotice notice) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The signals are connected once; if either connection fails, the flag stays false and the
    // next notice tries again.
    if (!listening_) {
        listening_ = bus.connect(kService, kPath, kInterface, "ActionInvoked", this,
                                 SLOT(ActionInvoked(uint, QString))) &&
                     bus.connect(kService, kPath, kInterface, "NotificationClosed", this,
                                 SLOT(NotificationClosed(uint, uint)));
    }
    // Tests whether an answer has been received, not whether it was yes: a server without markup
    // is not asked again either.
    if (serverReadsMarkup_) return Send(std::move(notice));
    // Parented to this object, which is also the context of the connection, so a reply arriving
    // after its destruction runs nothing.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(Call("GetCapabilities"), kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, notice = std::move(notice)]() mutable {
                watcher->deleteLater();
                const QDBusPendingReply<QStringList> reply = *watcher;
                // No server: the notice goes nowhere, and the next one asks again.
                if (reply.isError()) return;
                serverReadsMarkup_ = reply.value().contains("body-markup");
                Send(std::move(notice));
            });
}

void DesktopNotices::Send(DesktopNotice notice) {
    QString text = ToQString(notice.text);
    if (*serverReadsMarkup_) text = EscapedMarkup(text);
    QVariantMap hints;
    hints["desktop-entry"] = QString("zorvel");
    hints["image-data"] = QVariant::fromValue(NoticePicture{QImage(kProgramIcon)});
    auto call = Call("Notify");
    call << QString("Zorvel") << 0u << QString("zorvel") << ToQString(notice.title) << text
         << QStringList{"default", "Ouvrir"} << hints << -1;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, opened = std::move(notice.opened)]() mutable {
                watcher->deleteLater();
                const QDBusPendingReply<uint> reply = *watcher;
                if (reply.isError()) return;
                opened_[reply.value()] = std::move(opened);
            });
}

// The signal can also concern notices of other programs, whose ids are not found here. The handler
// stays in the map after a click, until the notice is closed.
void DesktopNotices::ActionInvoked(uint id, const QString& action) {
    const auto notice = opened_.find(id);
    if (notice == opened_.end() || action != "default") return;
    Deliver("the notice's click", notice->second);
}

void DesktopNotices::NotificationClosed(uint id, uint) {
    opened_.erase(id);
}

} // namespace zorvel
