# Shared by the end-to-end tests: a private X server with the desktop peers the band meets on
# a real desktop, the real program in a temporary working folder, and cleanup by process id.
# Usage: source it, then call the functions; ZORVEL holds the program's path.
set -euo pipefail

E2E_PIDS=()
# What the desktop peers say, shown when the desktop does not come up.
E2E_PEER_LOG=$(mktemp)
E2E_ARTIFACTS=${E2E_ARTIFACTS:-${TMPDIR:-/tmp}/zorvel-e2e-artifacts}
mkdir -p "$E2E_ARTIFACTS"
# The desktop's font stays the one the tests read their windows in; fonts of wide coverage draw
# only the characters it lacks, as on a user's desktop with a font of their choosing.
E2E_FONTS=$(mktemp -d)
cat >"$E2E_FONTS/fonts.conf" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
XML
export FONTCONFIG_FILE=$E2E_FONTS/fonts.conf

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do
        e2e_until 5 e2e_ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    done
    rm -f "$E2E_PEER_LOG"
    rm -rf "$E2E_FONTS"
    # An if, not an &&: the last status of the trap is the script's own under set -e.
    if [ -n "${E2E_TEMP_WORK:-}" ]; then rm -rf "$E2E_TEMP_WORK"; fi
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_x() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    read -r -t 10 number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
    # Under load the server names its display a moment before a client can open it, and a peer
    # started in that moment ends at once ("Failed to open the display"): wait until one can.
    e2e_until 10 e2e_display_answers || fail "Xvfb took no client on $DISPLAY within 10s"
}

e2e_display_answers() {
    xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1
}

# Runs a command every tenth of a second until it succeeds, for at most that many seconds;
# returns 1 when it never did.
e2e_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Waits at most that many seconds until every X selection named has an owner: how a compositor
# (_NET_WM_CM_S0) or a tray host (_NET_SYSTEM_TRAY_S0) says that it has taken over. One process
# polls, as starting one per try costs more than the wait.
e2e_wait_selections() {
    python3 - "$@" <<'PY'
import ctypes, sys, time
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
deadline = time.monotonic() + float(sys.argv[1])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
names = sys.argv[2:]
while True:
    missing = [name for name in names if not x11.XGetSelectionOwner(display, x11.XInternAtom(display, name.encode(), 0))]
    if not missing:
        sys.exit(0)
    if time.monotonic() > deadline:
        sys.exit("no owner of " + " ".join(missing))
    time.sleep(0.1)
PY
}

# Whether a window manager runs: the root names a check window that names itself.
e2e_window_manager_runs() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
    [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check\$"
}

# Starts a desktop peer, stopped at the end by its process id; sets E2E_PEER_PID.
e2e_start_peer() {
    "$@" >>"$E2E_PEER_LOG" 2>&1 &
    E2E_PEER_PID=$!
    E2E_PIDS+=("$E2E_PEER_PID")
}

# A window manager, then a compositor once the window manager runs. Under load either has been
# seen to end at once, unable to open the display the others had just opened ("Can't open
# display" in the peers' log): each is started again when it ended without taking over.
e2e_start_window_manager() {
    local attempt
    for attempt in 1 2 3; do
        e2e_start_peer openbox
        e2e_until 10 e2e_window_manager_runs && break
        # One that ended without taking over is started again; one still starting is waited for.
        if ! e2e_ended "$E2E_PEER_PID"; then
            e2e_until 20 e2e_window_manager_runs && break
        fi
    done
    e2e_window_manager_runs || fail "no window manager within 30s: $(cat "$E2E_PEER_LOG")"
    e2e_start_peer picom --backend xrender --config /dev/null
    if ! e2e_wait_selections 5 _NET_WM_CM_S0 2>/dev/null && e2e_ended "$E2E_PEER_PID"; then
        e2e_start_peer picom --backend xrender --config /dev/null
    fi
}

# An XEmbed tray host along the top right of the screen; sets E2E_TRAY_PID.
e2e_start_tray_host() {
    e2e_start_peer trayer --edge top --align right --widthtype pixel --width 160 --height 40 \
        --SetDockType true --transparent false
    E2E_TRAY_PID=$E2E_PEER_PID
}

# Waits until the peers that own these selections have taken over.
e2e_wait_desktop() {
    e2e_wait_selections 30 "$@" || fail "the desktop was not complete within 30s: $(cat "$E2E_PEER_LOG")"
}

# A window manager, a compositor and a tray host, as on a user's desktop, once all are there.
e2e_start_desktop() {
    e2e_start_x
    e2e_start_window_manager
    e2e_start_tray_host
    e2e_wait_desktop _NET_WM_CM_S0 _NET_SYSTEM_TRAY_S0
}

# A fresh working folder for the program, removed at the end.
e2e_workdir() {
    E2E_WORK=$(mktemp -d)
    E2E_TEMP_WORK=$E2E_WORK
    echo "$E2E_WORK"
}

# Starts the program in the working folder; sets ZPID.
e2e_start_zorvel() {
    (cd "$E2E_WORK" && exec "$ZORVEL" >"$E2E_WORK.log" 2>&1) &
    ZPID=$!
    E2E_PIDS+=("$ZPID")
}

# Waits until a window with that exact title exists and is visible; prints its id.
e2e_wait_window() {
    local name=$1 timeout=${2:-10}
    e2e_until "$timeout" e2e_visible_window "$name" || fail "no visible window named '$name' within ${timeout}s"
}

# Prints the id of a visible window with that exact title; fails when there is none.
e2e_visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && echo "$id"
}

e2e_screenshot() {
    local path="$E2E_ARTIFACTS/$1.png"
    import -window root "$path"
    echo "screenshot: $path" >&2
}

# The text a window shows, read from its pixels: what the user sees, whatever the toolkit.
e2e_window_text() {
    local id=$1 shot
    shot=$(mktemp --suffix=.png)
    import -window "$id" "$shot"
    convert "$shot" -resize 300% -colorspace Gray "$shot"
    tesseract "$shot" - -l fra 2>/dev/null
    rm -f "$shot"
}

# Fails unless the window carries the program's icon (_NET_WM_ICON) as the toolkit passes it
# on: the packaged PNG, premultiplied by its alpha, to within rounding.
e2e_has_program_icon() {
    python3 - "$1" "$(dirname "${BASH_SOURCE[0]}")/../../packaging/zorvel.png" <<'PY' || fail "window $1 lacks the program's icon"
import ctypes, subprocess, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
ulong_p = ctypes.POINTER(ctypes.c_ulong)
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ulong_p, ctypes.POINTER(ctypes.c_int), ulong_p,
                                   ulong_p, ctypes.POINTER(ulong_p)]
display = x11.XOpenDisplay(None)
kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
data = ulong_p()
x11.XGetWindowProperty(display, int(sys.argv[1], 0), x11.XInternAtom(display, b"_NET_WM_ICON", 0), 0, 1 << 16, 0, 0,
                       ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count), ctypes.byref(left), ctypes.byref(data))
icon = [data[i] & 0xFFFFFFFF for i in range(count.value)]
rgba = subprocess.run(["convert", sys.argv[2], "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
if icon[:2] != [48, 48] or len(icon) != 2 + len(rgba) // 4:
    sys.exit(f"icon of {icon[:2]} and {len(icon)} words, not the 48 x 48 PNG")
def premultiplied(a, channels):
    return [a] + [c * a // 255 for c in channels]
for i, pixel in enumerate(icon[2:]):
    got = premultiplied(pixel >> 24, [pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255])
    want = premultiplied(rgba[4 * i + 3], rgba[4 * i:4 * i + 3])
    if any(abs(g - w) > 2 for g, w in zip(got, want)):
        sys.exit(f"pixel {i}: {got} where the PNG has {want}")
PY
}

# Waits for the program to end; sets E2E_STATUS to its exit status.
e2e_wait_exit() {
    local timeout=${1:-10}
    e2e_until "$timeout" e2e_ended "$ZPID" || fail "the program did not end within ${timeout}s"
    wait "$ZPID" && E2E_STATUS=0 || E2E_STATUS=$?
}

e2e_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# The program's popup menus on screen: its windows straight under the root that the window
# manager does not frame, tooltips aside (a docked tray icon lies inside its host's window).
e2e_menus_open() {
    local window count=0
    for window in $(xdotool search --onlyvisible --pid "$ZPID" 2>/dev/null || true); do
        xwininfo -children -id "$window" 2>/dev/null | grep -q "^ *Parent window id: .*(the root window)" || continue
        xwininfo -id "$window" 2>/dev/null | grep -q "Override Redirect State: yes" || continue
        xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
        count=$((count + 1))
    done
    echo "$count"
}

e2e_menus_are() {
    [ "$(e2e_menus_open)" -eq "$1" ]
}

# Waits until that many of the program's menus are open; says what is on screen when not.
e2e_wait_menus() {
    e2e_until 10 e2e_menus_are "$1" && return 0
    e2e_screenshot "menus-not-$1"
    echo "pointer: $(xdotool getmouselocation); the program's windows:" >&2
    for window in $(xdotool search --pid "$ZPID" 2>/dev/null || true); do
        echo "  $window $(xwininfo -id "$window" | grep -E 'Map State|Override|geometry' | tr -s ' \n' ' ')" >&2
    done
    fail "expected $1 open menus, saw $(e2e_menus_open)"
}

# Waits until a visible dialog window (a message box) with that exact title exists other than
# the windows given; prints its id. Message boxes share the band's title.
e2e_wait_dialog() {
    local name=$1 timeout=$2 id known
    shift 2
    for _ in $(seq $((timeout * 10))); do
        for id in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null || true); do
            known=0
            for other in "$@"; do [ "$id" = "$other" ] && known=1; done
            [ "$known" -eq 0 ] || continue
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
                { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    fail "no visible dialog named '$name' within ${timeout}s"
}

# Waits until the window is gone or hidden.
e2e_wait_window_gone() {
    local id=$1 timeout=${2:-10}
    e2e_until "$timeout" e2e_window_hidden "$id" || fail "window $id still shown after ${timeout}s"
}

e2e_window_hidden() {
    ! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"
}

# Clicks the first word of a window that reads as given, found by OCR. Buttons with an icon
# and an underlined mnemonic read poorly, so a few ways of reading are tried in turn.
e2e_click_word() {
    local id=$1 word=$2 shot scaled position="" attempt scale filter psm
    shot=$(mktemp --suffix=.png)
    scaled=$(mktemp --suffix=.png)
    import -window "$id" "$shot"
    for attempt in "300 none 3" "300 none 11" "400 60% 11" "400 50% 11"; do
        read -r scale filter psm <<<"$attempt"
        if [ "$filter" = none ]; then
            convert "$shot" -resize "$scale%" -colorspace Gray "$scaled"
        else
            convert "$shot" -resize "$scale%" -colorspace Gray -threshold "$filter" "$scaled"
        fi
        position=$(tesseract "$scaled" - -l fra --psm "$psm" tsv 2>/dev/null |
            awk -F '\t' -v word="$word" -v scale="$scale" \
                '$12 == word { print int(($7 + $9 / 2) * 100 / scale), int(($8 + $10 / 2) * 100 / scale); exit }')
        [ -n "$position" ] && break
    done
    rm -f "$shot" "$scaled"
    [ -n "$position" ] || fail "no word '$word' in window $id"
    # shellcheck disable=SC2086
    xdotool mousemove --window "$id" $position click 1
}

# A search script whose one page is on a port where nothing listens: the band shows its texts
# of waiting and of failure.
e2e_write_dead_script() {
    printf 'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:9/\r\nSEARCHTYPE=0\r\nCAPTION=Essai\r\n' >"$E2E_WORK/Zorvel.ini"
}

# A free TCP port of 127.0.0.1.
e2e_free_port() {
    python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits until something listens on a port of 127.0.0.1.
e2e_wait_listening() {
    e2e_until 10 e2e_listens "$1" || fail "nothing listens on port $1"
}

e2e_listens() {
    (: <>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Starts the project's web server (ZORVEL_SERVICE) on a free port, with these arguments after
# the port, and waits until it listens; sets SERVICE_PORT and SERVICE_PID.
e2e_start_server() {
    [ -x "${ZORVEL_SERVICE:-}" ] || fail "ZORVEL_SERVICE does not name the project's web server"
    SERVICE_PORT=$(e2e_free_port)
    "$ZORVEL_SERVICE" --port "$SERVICE_PORT" "$@" >>"$E2E_WORK.service.log" 2>&1 &
    SERVICE_PID=$!
    E2E_PIDS+=("$SERVICE_PID")
    e2e_wait_listening "$SERVICE_PORT"
}

# Starts the reference service host with a configuration file.
e2e_start_service() {
    e2e_start_server --config "$1" --write-script "$E2E_WORK"
}
