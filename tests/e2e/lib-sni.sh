# A desktop for the tests of the StatusNotifierItem tray: the private X server, the window manager
# with its compositor, and a watcher and a host on the test's own D-Bus session (the script runs
# itself again under dbus-run-session first). Sourced after lib.sh.

watcher=(--dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher)
watcher_property() {
    gdbus call --session "${watcher[@]}" --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}
host_registered() { [ "$(watcher_property IsStatusNotifierHostRegistered)" = "(<true>,)" ]; }

e2e_start_sni_desktop() {
    # The host is a GTK program: no accessibility bus for it to start on the session.
    export NO_AT_BRIDGE=1
    e2e_start_x
    e2e_start_window_manager
    e2e_wait_desktop _NET_WM_CM_S0
    e2e_start_peer status-notifier-watcher
    e2e_until 30 watcher_property IsStatusNotifierHostRegistered >/dev/null || fail "no watcher on the bus within 30s"
    e2e_start_peer gtk-sni-tray-standalone
    e2e_until 30 host_registered || fail "no StatusNotifierItem host within 30s"
}

# The item the band registered: its unique bus name, as the watcher lists it, in `item`.
registered_item() {
    item=$(watcher_property RegisteredStatusNotifierItems | grep -o "':[0-9.]*" | tr -d "'" | head -n 1)
    [ -n "$item" ]
}
e2e_wait_registered_item() {
    e2e_until 20 registered_item || fail "the band registered no item within 20s"
}
call() {
    local path=$1 method=$2
    shift 2
    gdbus call --session --dest "$item" --object-path "$path" --method "$method" -- "$@"
}
item_property() { call /StatusNotifierItem org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"; }
