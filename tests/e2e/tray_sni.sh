#!/usr/bin/env bash
# The tray icon on a StatusNotifierItem host, driven over D-Bus as such a host drives it: the
# icon carries its lamp and the tip "Zorvel"; its menu is exported with the captions in order;
# opening that menu, or asking for it, shows the hidden band first; the primary click brings the
# history window; "&Quitter" clicked in the exported menu ends the band, which writes Config.ini.
#
# The test runs on a D-Bus session of its own, with the watcher and the host it needs, and no
# XEmbed tray.
[ -n "${E2E_OWN_BUS:-}" ] || E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-sni.sh"
ZORVEL=$1
e2e_start_sni_desktop

e2e_workdir >/dev/null
e2e_start_server --period 2000000000 --write-script "$E2E_WORK"
e2e_start_zorvel
band=$(e2e_wait_window Zorvel 20)

e2e_wait_registered_item

# red, green, blue or unknown: the channel that stands out at the centre of the icon's first
# picture (ARGB bytes, rows from the top).
icon_colour() {
    item_property IconPixmap | python3 -c '
import re, sys
text = sys.stdin.read()
match = re.search(r"\((\d+), (\d+), \[([^\]]*)\]", text)
if not match:
    print("unknown")
    sys.exit()
width, height = int(match.group(1)), int(match.group(2))
data = [int(byte, 16) for byte in re.findall(r"0x([0-9a-f]{2})", match.group(3))]
at = ((height // 2) * width + width // 2) * 4
a, r, g, b = data[at:at + 4]
channels = {"red": r, "green": g, "blue": b}
top = max(channels, key=channels.get)
print(top if a > 200 and all(channels[top] > v + 60 for k, v in channels.items() if k != top) else "unknown")'
}
icon_is() { [ "$(icon_colour)" = "$1" ]; }
e2e_until 20 icon_is blue || fail "the icon is not blue after a cycle: $(icon_colour)"
item_property ToolTip | grep -qF "'Zorvel'" || fail "the tip is not Zorvel: $(item_property ToolTip)"

# The menu as the host reads it, and the id of an item by its label.
menu=$(item_property Menu | grep -o "'/[^']*'" | tr -d "'")
[ "$menu" != /NO_DBUSMENU ] || fail "no menu exported"
layout=$(call "$menu" com.canonical.dbusmenu.GetLayout 0 -1 '[]')
labels=$(grep -o "'label': <'[^']*'>" <<<"$layout" | sed "s/'label': <'//; s/'>\$//")
expected=$'A_ide\n_Cacher la fenêtre\n_Afficher la fenêtre\n_Réactualiser les informations\nRéparer les pages…\nHistorique des _dépêches\n_Quitter'
[ "$labels" = "$expected" ] || fail "the exported menu reads: $labels"
menu_id() { grep -o "([0-9]*, {[^}]*'label': <'$1'>" <<<"$layout" | grep -o '^([0-9]*' | tr -d '('; }
menu_event() { call "$menu" com.canonical.dbusmenu.Event "$(menu_id "$1")" "$2" '<0>' 0 >/dev/null; }
menu_event "_Cacher la fenêtre" clicked
e2e_wait_window_gone "$band"

# The host opens the menu: the band shows first.
call "$menu" com.canonical.dbusmenu.AboutToShow 0 >/dev/null
band=$(e2e_wait_window Zorvel)
call "$menu" com.canonical.dbusmenu.Event 0 closed '<0>' 0 >/dev/null

# The host asks for the menu: the band shows, and the menu opens over it.
menu_event "_Cacher la fenêtre" clicked
e2e_wait_window_gone "$band"
call /StatusNotifierItem org.kde.StatusNotifierItem.ContextMenu 500 20 >/dev/null
band=$(e2e_wait_window Zorvel)
e2e_wait_menus 1
xdotool key Escape
e2e_wait_menus 0

# The primary click brings the history window.
call /StatusNotifierItem org.kde.StatusNotifierItem.Activate 500 20 >/dev/null
e2e_wait_window "Précédentes dépêches" >/dev/null

# When the site is down, the next cycle turns the lamp red.
kill -TERM "$SERVICE_PID"
wait "$SERVICE_PID" 2>/dev/null || true
menu_event "_Réactualiser les informations" clicked
e2e_until 20 icon_is red || fail "the icon is not red when the site is down: $(icon_colour)"

# The band may end before its answer to the click has left, which is no fault of the call.
menu_event _Quitter clicked || true
e2e_wait_exit 15
[ "$E2E_STATUS" -eq 0 ] || fail "ended with status $E2E_STATUS"
config=$E2E_WORK/Config.ini
head -n 1 "$config" | grep -q "^NE PAS MODIFIER ! DON'T EDIT THIS FILE!"$'\r'"\$" || fail "Config.ini was not written"
[ "$(tail -c 2 "$config" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "Config.ini is cut"
echo "ok"
