#!/usr/bin/env bash
# The band as an assistive tool and the keyboard alone reach it. Through AT-SPI: a window named
# "Zorvel" whose label is the headline, announced as each new one comes, with an action that
# opens its link; a switch of its menu is read as one, with its state. By keys only: the band's
# menu opens the history window, whose selected row Return opens and which Escape closes.
# A headline in scripts Windows-1252 lacks reaches the band, the history, archives.html and
# zorvel-check --json exactly.
#
# The test runs on a D-Bus session of its own, with its own accessibility bus.
[ -n "${E2E_OWN_BUS:-}" ] || E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1

e2e_start_desktop
e2e_workdir >/dev/null
e2e_start_demo_site
e2e_record_browser
e2e_start_peer /usr/libexec/at-spi-bus-launcher --launch-immediately
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# A UTF-8 page of its own, for a bounded number of requests.
export WORLD_HEADLINE="Erdoğan : le CO₂ 😀 日本語 Россия"
WORLD_PORT=$(e2e_free_port)
cat >"$E2E_WORK/.world.py" <<'PY'
import http.server, os, sys
page = ("<html><head><meta charset='utf-8'></head><body><h1>" + os.environ["WORLD_HEADLINE"] +
        "</h1><a href='/world/1.html'>Lire</a></body></html>").encode()
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", int(sys.argv[1])), Page)
for _ in range(40):
    server.handle_request()
PY
e2e_start_peer /usr/bin/python3 "$E2E_WORK/.world.py" "$WORLD_PORT"
e2e_wait_listening "$WORLD_PORT"
# Two sections, so that a second headline follows the first within a few seconds of fading; the
# UTF-8 page's comes third.
{
    printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/"
    for section in monde sciences; do
        printf '%s\r\n' "SEARCHTYPE=0" "CAPTION=$section" "SEARCHITEM=<div class=\"$section\"><h2>" \
            "SEARCHITEMEND=</h2>" "SEARCHTYPE=1" "SEARCHITEM=<div class=\"$section\">" "SEARCHITEM=href='" \
            "SEARCHITEMEND='"
    done
    printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$WORLD_PORT/" "SEARCHTYPE=0" "CAPTION=world" \
        "SEARCHITEM=<h1>" "SEARCHITEMEND=</h1>" "SEARCHTYPE=1" "SEARCHITEM=href='" "SEARCHITEMEND='"
} >"$E2E_WORK/Zorvel.ini"
e2e_write_preferences WinX=300 WinY=200 MaxDisplay=0 Transition=2 AutoSleep=1 NbClic=2
xdotool mousemove 5 700
e2e_start_zorvel
band=$(e2e_wait_window Zorvel)

# Prints the headlines announced, one a line, then the one whose action it did.
read_band() {
    /usr/bin/python3 - <<'PY'
import sys, pyatspi
from gi.repository import GLib

def find(root, test, depth=0):
    if test(root):
        return root
    if depth < 4:
        for child in root:
            found = child and find(child, test, depth + 1)
            if found:
                return found
    return None

# The first headline comes once the page is read.
deadline = GLib.get_monotonic_time() + 10_000_000
frame = label = None
while label is None and GLib.get_monotonic_time() < deadline:
    frame = find(pyatspi.Registry.getDesktop(0), lambda a: a.getRoleName() == "frame" and a.name == "Zorvel")
    label = frame and find(frame, lambda a: a.getRoleName() == "label" and a.name.startswith(("monde", "sciences")))
if frame is None:
    sys.exit("no frame named Zorvel in the tree")
if label is None:
    sys.exit("no headline label: " + ", ".join(f"{c.getRoleName()} {c.name!r}" for c in frame))
heard = [label.name]

def on_name(event):
    if event.source == label and event.source.name not in heard:
        heard.append(event.source.name)
        loop.quit()

loop = GLib.MainLoop()
pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
GLib.timeout_add(7000, loop.quit)
loop.run()
action = label.queryAction()
if [action.getName(i) for i in range(action.nActions)] != ["Press"]:
    sys.exit("the label's actions are not Press alone")
done = label.name
action.doAction(0)
print("\n".join(heard))
print(done)
PY
}
heard=$(read_band) || fail "the tree: $heard"
echo "$heard" >&2
[ "$(echo "$heard" | sed -n 2p | cut -c1-8)" = "sciences" ] || fail "the second headline was not announced"
e2e_wait_opened 1
grep -qx "http://127.0.0.1:$SERVICE_PORT/news/[0-9]*\.html" "$E2E_OPENED" || fail "opened: $(cat "$E2E_OPENED")"

# Prints the accessible name of the first object of that role whose name ends with the UTF-8
# page's headline, waiting for it as long as a few headlines take.
read_world() {
    /usr/bin/python3 - "$1" <<'PY'
import os, sys, pyatspi
from gi.repository import GLib

def find(root, test, depth=0):
    if test(root):
        return root
    if depth < 8:
        for child in root:
            found = child and find(child, test, depth + 1)
            if found:
                return found
    return None

wanted = os.environ["WORLD_HEADLINE"]
deadline = GLib.get_monotonic_time() + 20_000_000
while GLib.get_monotonic_time() < deadline:
    found = find(pyatspi.Registry.getDesktop(0),
                 lambda a: a.getRoleName() == sys.argv[1] and (a.name or "").endswith(wanted))
    if found:
        print(found.name)
        sys.exit(0)
    GLib.usleep(200_000)
sys.exit(f"no {sys.argv[1]} ends with {wanted}")
PY
}
world=$(read_world label) || fail "the band: $world"
[ "$world" = "world $WORLD_HEADLINE" ] || fail "the band reads '$world'"

# The items the keys go through under "Configuration", as a screen reader hears them: role,
# name and tick, one a line.
menu_switches() {
    /usr/bin/python3 - <<'PY'
import subprocess, pyatspi
from gi.repository import GLib

heard = []
def on_focus(event):
    if event.detail1:
        checked = event.source.getState().contains(pyatspi.STATE_CHECKED)
        heard.append(f"{event.source.getRoleName()}|{event.source.name}|{'checked' if checked else 'unchecked'}")

def keys():
    subprocess.run(["xdotool", "key", "--delay", "100", "shift+F10", "Down", "Right"] + ["Down"] * 5 + ["Left"])
    GLib.timeout_add(300, loop.quit)
    return False

loop = GLib.MainLoop()
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add(200, keys)
loop.run()
print("\n".join(dict.fromkeys(heard)))
PY
}

# From the keyboard alone: the band's menu and its switches, its history item, then the list's
# keys.
xdotool windowactivate --sync "$band"
switches=$(menu_switches)
echo "$switches" >&2
grep -qx "check box|Toujours visible|checked" <<<"$switches" || fail "the ticked switch is not read as one"
grep -qx "check box|.*|unchecked" <<<"$switches" || fail "no unticked switch is read as one"
grep -qx "menu item|Effets|unchecked" <<<"$switches" || fail "a submenu is no longer a menu item"
e2e_wait_menus 1
xdotool key d
history=$(e2e_wait_window "Précédentes dépêches")
world=$(read_world "list item") || fail "the history: $world"
[[ "$world" == *" $WORLD_HEADLINE" ]] || fail "the history reads '$world'"
xdotool windowactivate --sync "$history"
xdotool key Down Return
e2e_wait_opened 2
xdotool key Escape
e2e_wait_window_gone "$history" 5

# The archive is Windows-1252; a browser reads what it lacks from its references.
python3 - "$E2E_WORK/archives.html" <<'PY' || fail "archives.html does not show the headline"
import html, os, sys
shown = html.unescape(open(sys.argv[1], "rb").read().decode("cp1252"))
sys.exit(0 if "-world " + os.environ["WORLD_HEADLINE"] + "</A>" in shown else shown[-600:])
PY
json=$(cd "$E2E_WORK" && "$ZORVEL_BUILD_DIR/tools/check/zorvel-check" --json) || fail "zorvel-check: $json"
WORLD_JSON=$json python3 -c 'import json, os, sys; sys.exit(not any(e.get("value") == os.environ["WORLD_HEADLINE"] for e in json.loads(os.environ["WORLD_JSON"])))' ||
    fail "zorvel-check --json: $json"
echo "ok"
