/*
 * Talks to the X server and window manager over Qt's own xcb connection, for what Qt does not
 * offer: edge reservations, taskbar hints, other windows' titles, the active window, and signs of
 * a compositor or tray host. The exposed functions first ask for the connection and, without one,
 * do nothing or return an empty result. The rest is mostly reading and writing window properties,
 * each named by an atom. These calls wait for the server's answer, so they cost a round trip.
 */
#include "platform/qt/X11Desktop.h"

#include "base/Cp1252.h"

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace zorvel {
namespace {

// xcb hands out replies allocated with malloc, so they need free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// Null before the application object exists and when Qt runs on another window system. The
// connection belongs to Qt and must not be closed here.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The 0 asks the server to create the atom if it does not exist yet. A failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Null if the request fails, for instance because the window has gone. The limit of 1024 counts
// 4-byte units, so at most 4096 bytes are read and a longer value is cut.
ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property) {
    auto cookie = xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, &error));
    std::free(error);
    return reply;
}

// Accepts only byte-sized data. The value has no closing zero, so its length must come from the
// reply.
std::string PropertyText(xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply)),
            static_cast<std::size_t>(xcb_get_property_value_length(reply))};
}

// The root of the first screen in the connection's setup.
xcb_window_t RootWindow(xcb_connection_t* connection) {
    const auto* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 const QByteArray& value) {
    auto cookie = xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                                              static_cast<uint32_t>(value.size()), value.constData());
    // Checked, so that a window closed meanwhile costs an ignored reply, not an error report.
    std::free(xcb_request_check(connection, cookie));
}

// The count passed is that of 32-bit values, not bytes. Like SetProperty, it waits for the result
// and discards any error.
void SetProperty32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                   const std::vector<uint32_t>& values) {
    auto cookie = xcb_change_property_checked(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                                              static_cast<uint32_t>(values.size()), values.data());
    std::free(xcb_request_check(connection, cookie));
}

void DeleteProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    std::free(xcb_request_check(connection, xcb_delete_property_checked(connection, window, property)));
}

} // namespace

// Asks the window manager to keep a strip along the top or bottom edge free for this window. The
// measures are in screen pixels; QtPlatform scales them from the toolkit's before they get here.
void X11SetStrut(unsigned long window, const EdgeReservation& strip) {
    auto* connection = X11Connection();
    if (!connection || window == 0) return;
    const auto id = static_cast<xcb_window_t>(window);
    const auto partial = Atom(connection, "_NET_WM_STRUT_PARTIAL");
    const auto legacy = Atom(connection, "_NET_WM_STRUT");
    // No edge, no depth or an empty span withdraws an earlier reservation.
    if (strip.edge == ScreenEdge::None || strip.depth <= 0 || strip.spanRight <= strip.spanLeft) {
        DeleteProperty(connection, id, partial);
        DeleteProperty(connection, id, legacy);
        return;
    }
    // left, right, top, bottom, then the start and end (inclusive) of each: left's and right's
    // in y, top's and bottom's in x.
    std::vector<uint32_t> values(12, 0);
    // A top strip 30 deep spanning 0 to 1920 sets value 2 to 30, value 8 to 0 and value 9 to 1919;
    // at the bottom the same numbers go to 3, 10 and 11.
    const bool top = strip.edge == ScreenEdge::Top;
    values[top ? 2 : 3] = static_cast<uint32_t>(strip.depth);
    values[top ? 8 : 10] = static_cast<uint32_t>(strip.spanLeft);
    values[top ? 9 : 11] = static_cast<uint32_t>(strip.spanRight - 1);
    SetProperty32(connection, id, partial, XCB_ATOM_CARDINAL, values);
    // The older property holds just the four depths, without the spans.
    values.resize(4);
    SetProperty32(connection, id, legacy, XCB_ATOM_CARDINAL, values);
}

// Adds the two "skip" states to those the window already has. The write replaces the whole
// property, so the present states must be read first.
void X11KeepOutOfTaskbars(unsigned long window) {
    auto* connection = X11Connection();
    if (!connection || window == 0) return;
    const auto id = static_cast<xcb_window_t>(window);
    const auto state = Atom(connection, "_NET_WM_STATE");
    std::vector<uint32_t> atoms;
    if (auto reply = Property(connection, id, state);
        reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes, four to an atom.
        atoms.assign(first, first + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const auto atom = Atom(connection, name);
        // An atom already in the list is not added twice, so repeated calls do not make it grow.
        if (atom != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    }
    SetProperty32(connection, id, state, XCB_ATOM_ATOM, atoms);
}

// Three answers: no value without X11, false when no one owns the compositor's selection, true
// when someone does. QtPlatform reads the missing value as true.
std::optional<bool> X11CompositorRunning() {
    auto* connection = X11Connection();
    if (!connection) return std::nullopt;
    auto atom = Atom(connection, "_NET_WM_CM_S0");
    if (atom == XCB_ATOM_NONE) return false;
    ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

// Returns 0 when there is no X11 connection or the property is missing or malformed.
unsigned long X11ActiveWindow() {
    auto* connection = X11Connection();
    if (!connection) return 0;
    auto reply = Property(connection, RootWindow(connection), Atom(connection, "_NET_ACTIVE_WINDOW"));
    // The value is read as a window id only after its type, width and length are checked.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when that is absent or empty. The
// result is UTF-8 either way.
std::string X11WindowTitle(unsigned long window) {
    auto* connection = X11Connection();
    if (!connection || window == 0) return {};
    const auto id = static_cast<xcb_window_t>(window);
    auto title = PropertyText(Property(connection, id, Atom(connection, "_NET_WM_NAME")).get());
    if (!title.empty()) return title;
    auto legacy = Property(connection, id, XCB_ATOM_WM_NAME);
    auto text = PropertyText(legacy.get());
    // WM_NAME should be Latin-1, but programs running in a UTF-8 locale often store UTF-8
    // there; Latin-1 text that happens to be valid UTF-8 is rare enough to read it so.
    if (IsValidUtf8(text)) return text;
    // A lone byte 0xE9, for example, is not valid UTF-8 and is read here as "é".
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// Writes both title properties, so that programs reading only the older one see the change.
// Latin-1 cannot hold every character, so the full title is certain only in _NET_WM_NAME.
void X11SetWindowTitle(unsigned long window, const std::string& utf8) {
    auto* connection = X11Connection();
    if (!connection || window == 0) return;
    const auto id = static_cast<xcb_window_t>(window);
    const auto title = QString::fromStdString(utf8);
    SetProperty(connection, id, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"),
                title.toUtf8());
    SetProperty(connection, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title.toLatin1());
}

// Tells whether an event announces a new owner of the system tray selection. The tray icon's event
// filter calls it for each xcb event, so the cheap test of the type comes first. The pointer must
// be to an xcb event.
bool X11TrayHostAnnounced(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks an event sent by another client: 161 masked with 0x7f gives 33, a client
    // message.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    auto* connection = X11Connection();
    if (!connection) return false;
    // Looked up once, on the first client message, and kept, which spares later messages the round
    // trip.
    static const xcb_atom_t manager = Atom(connection, "MANAGER");
    // The first screen, as for the compositor: the band lives there.
    static const xcb_atom_t traySelection = Atom(connection, "_NET_SYSTEM_TRAY_S0");
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // The second data word names the selection that has been taken; other selections are announced
    // with the same message type.
    return message->format == 32 && message->type == manager && message->data.data32[1] == traySelection;
}

} // namespace zorvel
