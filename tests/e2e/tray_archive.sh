#!/usr/bin/env bash
# The tray icon against a local site: there, blue after a cycle, red when the site is down, back
# after the tray host restarts; pages archived from the band's menu over two cycles; "&Quitter"
# from the tray menu; then archives.html, the page files and Config.ini as they are on disk.
#
# The icon is seen from outside: it is the program's window docked inside the tray host's window
# (found by walking up its parents), and its state is the colour of the centre of that window,
# where each lamp is drawn plain.
source "$(dirname "$0")/lib.sh"
ZORVEL=$1

e2e_start_desktop
e2e_workdir >/dev/null
work=$E2E_WORK
e2e_start_server --period 3 --write-script "$work"
port=$SERVICE_PORT
# The articles as the site serves them, to compare the saved copies with.
mkdir "$work.articles"
for n in $(seq 0 11); do curl -sf "http://127.0.0.1:$port/news/$n.html" >"$work.articles/$n.html"; done
trap 'rm -rf "$work.articles"; e2e_cleanup' EXIT

root=$(xwininfo -root | awk '/Window id/ {print $4}')

# Whether a window sits inside the tray host's window.
docked() {
    local window=$1 parent
    for _ in 1 2 3 4 5 6; do
        parent=$(xwininfo -children -id "$window" 2>/dev/null | awk '/Parent window id/ {print $4}')
        if [ -z "$parent" ] || [ "$((parent))" -eq "$((root))" ]; then return 1; fi
        xprop -id "$parent" WM_CLASS 2>/dev/null | grep -q '"trayer"' && return 0
        window=$parent
    done
    return 1
}

tray_icon() {
    local window
    for window in $(xdotool search --pid "$ZPID" 2>/dev/null || true); do
        docked "$window" && { echo "$window"; return 0; }
    done
    return 1
}

# red, green, blue or unknown: the channel that stands out at the centre of the icon.
tray_colour() {
    local icon=$1 shot rgb
    shot=$(mktemp --suffix=.png)
    import -window "$icon" "$shot" 2>/dev/null || { rm -f "$shot"; echo unknown; return; }
    rgb=$(convert "$shot" -gravity center -crop 4x4+0+0 +repage -scale '1x1!' \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
    rm -f "$shot"
    read -r r g b <<<"$rgb"
    if [ "$r" -gt $((g + 60)) ] && [ "$r" -gt $((b + 60)) ]; then echo red
    elif [ "$g" -gt $((r + 60)) ] && [ "$g" -gt $((b + 60)) ]; then echo green
    elif [ "$b" -gt $((r + 60)) ] && [ "$b" -gt $((g + 60)) ]; then echo blue
    else echo unknown; fi
}

tray_is() {
    local icon
    icon=$(tray_icon) && [ "$(tray_colour "$icon")" = "$1" ]
}

wait_tray_colour() {
    e2e_until 20 tray_is "$1" && return 0
    e2e_screenshot "tray-not-$1"
    fail "the tray icon is not $1 within 20s (it is $(tray_icon >/dev/null && tray_colour "$(tray_icon)" || echo absent))"
}

# Right-clicks the tray icon and types a key of its menu. A click the icon missed while the
# machine was busy is made once more, as a user would.
tray_menu() {
    local key=$1 icon
    icon=$(tray_icon) || fail "no tray icon"
    xdotool mousemove --window "$icon" 5 10 click 3
    if ! e2e_until 5 e2e_menus_are 1; then
        echo "no menu 5 s after the right click: clicked again" >&2
        xdotool mousemove --window "$icon" 5 10 click 3
    fi
    e2e_wait_menus 1
    xdotool key "$key"
    e2e_wait_menus 0
}

local_lines() {
    grep -c '^\[<a href="pages/' "$work/archives.html" 2>/dev/null || true
}

more_local_lines_than() {
    [ "$(local_lines)" -gt "$1" ]
}

e2e_start_zorvel
band=$(e2e_wait_window Zorvel)
wait_tray_colour blue
[ "$(local_lines)" -eq 0 ] || fail "pages archived before they were asked for"

# "Configuration", then "Archivage" seven items down (the hidden title item is skipped), then
# its "Archiver les titres et les &pages".
xdotool mousemove --window "$band" 150 35 click 3
e2e_wait_menus 1
xdotool key Down Right
e2e_wait_menus 2
xdotool key Down Down Down Down Down Down Down Right
e2e_wait_menus 3
xdotool key p
e2e_wait_menus 0

# Whether the site's "Monde" headline, and the one it moves on to next, are both missing from the
# archive. The site's twelve headlines come round again, and a cycle that finds only headlines it
# has archived archives no page; the next one counts too, as the site may move on before the band
# reads it. The page and the archive are Windows-1252 text, read byte by byte.
monde_archived() { LC_ALL=C grep -q "/news/$1\.html\" target=\"_blank\">[^<]*-Monde " "$work/archives.html"; }
site_shows_new_headline() {
    local number
    number=$(curl -sf "http://127.0.0.1:$port/news/" | tr -d '\r\n' |
        LC_ALL=C grep -o "\"monde\"><h2>[^<]*</h2><a href='/news/[0-9]*" | grep -o '[0-9]*$') || return 1
    ! monde_archived "$number" && ! monde_archived $(((number + 1) % 12))
}

# Two cycles, each once the last one has ended (the icon is blue again: a refresh asked while a
# cycle runs is ignored) and the site shows a headline the archive lacks.
for cycle in 1 2; do
    wait_tray_colour blue
    before=$(local_lines)
    e2e_until 30 site_shows_new_headline || fail "the site shows no new headline within 30s"
    tray_menu r
    e2e_until 15 more_local_lines_than "$before" || fail "no new page archived within 15s"
done
wait_tray_colour blue

kill -TERM "$SERVICE_PID"
wait "$SERVICE_PID" 2>/dev/null || true
tray_menu r
wait_tray_colour red

# The tray host ends and a new one starts: the icon comes back, still red.
kill -TERM "$E2E_TRAY_PID"
no_tray_icon() { ! tray_icon >/dev/null; }
e2e_until 5 no_tray_icon || fail "the icon outlived its tray host"
e2e_start_tray_host
e2e_wait_desktop _NET_SYSTEM_TRAY_S0
wait_tray_colour red
e2e_screenshot tray-back

# A double click brings the history window, with the program's icon.
xdotool mousemove --window "$(tray_icon)" 5 10 click --repeat 2 --delay 80 1
history=$(e2e_wait_window "Précédentes dépêches")
e2e_has_program_icon "$history"

tray_menu q
e2e_wait_exit 15
[ "$E2E_STATUS" -eq 0 ] || fail "ended with status $E2E_STATUS"

python3 - "$work" "$port" <<'PY'
import pathlib, re, sys, urllib.parse

work, port = pathlib.Path(sys.argv[1]), sys.argv[2]
articles = pathlib.Path(sys.argv[1] + ".articles")
header = (b'<HTML><HEAD><TITLE>Archives</TITLE><style type="text/css">A {font-family: Arial, sans-serif; '
          b'font-size:13px;text-decoration: underline;color: #3030D0;}\r\nA:hover\t  {text-decoration: '
          b'underline;color: #FF0000;}\r\nA:visited {text-decoration: none; color: #a0a0a0;}\r\n'
          b'A:visited:hover {text-decoration: none; color: #FF0000;}\r\n</STYLE><BODY bgcolor=#FFFFFF>\r\n')
index = (work / "archives.html").read_bytes()
assert index.startswith(header), index[:400]
assert index.endswith(b"\r\n")
lines = index[len(header):-2].split(b"\r\n")
site = re.escape(f"http://127.0.0.1:{port}/news/").encode()
title = re.compile(b'<a href="' + site + rb'(\d+)\.html" target="_blank">[^<>"]+-(Monde|Sciences|Culture|Fil) [^<>"]+</A><BR>')
local = re.compile(rb'\[<a href="(pages/\d{4}-\d{2}/\d{8}_\d{6}-[^"<>]+)\.html" target="_blank">Local</a>\] '
                   b'<a href="' + site + rb'(\d+)\.html" target="_blank">[^<>"]+\d{6}-(Monde|Sciences|Culture|Fil) [^<>"]+</A><BR>')
# Titles alone first (the refresh timer's first tick may have run a second cycle), then pages.
count = next((i for i, line in enumerate(lines) if not title.fullmatch(line)), len(lines))
titles = lines[:count]
locals_ = [local.fullmatch(line) for line in lines[count:]]
# Three sections and the feed's first item: four headlines a cycle.
assert len(titles) >= 4 and len(titles) % 4 == 0, titles
assert all(locals_) and len(locals_) >= 6, [l for l, m in zip(lines[count:], locals_) if not m]
for match in locals_:
    # The link is a URL: percent-decoded, it is the file's UTF-8 name, as a browser opens it.
    page = work / (urllib.parse.unquote(match.group(1).decode("ascii"), errors="strict") + ".html")
    expected = (articles / (match.group(2).decode() + ".html")).read_bytes() + b"\r\n"
    assert page.read_bytes() == expected, page
saved = sorted(p for p in (work / "pages").rglob("*") if p.is_file())
assert len(saved) == len({m.group(1) for m in locals_}), saved

config = (work / "Config.ini").read_bytes()
assert config.endswith(b"\r\n") and b"\n" not in config.replace(b"\r\n", b""), config
rows = config[:-2].split(b"\r\n")
assert len(rows) == 25, rows
assert rows[0] == b"NE PAS MODIFIER ! DON'T EDIT THIS FILE!" and rows[-3:] == [b"ServiceHost=", b"Notifications=0", b"ReserveEdge=0"], rows
assert b"SaveOnDisk=2" in rows and b"SaveOnDisk=1" not in rows, rows
assert not list(work.glob("Config.ini.*")), list(work.glob("Config.ini.*"))
print(f"{len(titles)} title lines, {len(locals_)} local lines, {len(saved)} pages")
PY
echo "ok"
