# Shared by the end-to-end tests: a private X server with the desktop peers the band meets on
# a real desktop, the real program in a temporary working folder, and cleanup by process id.
# Usage: source it, then call the functions; ZORVEL holds the program's path.
set -euo pipefail

E2E_PIDS=()
E2E_ARTIFACTS=${E2E_ARTIFACTS:-${TMPDIR:-/tmp}/zorvel-e2e-artifacts}
mkdir -p "$E2E_ARTIFACTS"

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    done
    [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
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
}

# A window manager, a compositor and a tray host, as on a user's desktop.
e2e_start_desktop() {
    e2e_start_x
    openbox >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    picom --backend xrender --config /dev/null >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    trayer --edge top --align right --widthtype pixel --width 160 --height 40 \
        --SetDockType true --transparent false >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    sleep 0.5
}

# A fresh working folder for the program.
e2e_workdir() {
    E2E_WORK=$(mktemp -d)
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
    local name=$1 timeout=${2:-10} id
    for _ in $(seq $((timeout * 10))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no visible window named '$name' within ${timeout}s"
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

# Waits for the program to end; sets E2E_STATUS to its exit status.
e2e_wait_exit() {
    local timeout=${1:-10}
    for _ in $(seq $((timeout * 10))); do
        if ! kill -0 "$ZPID" 2>/dev/null; then
            wait "$ZPID" && E2E_STATUS=0 || E2E_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end within ${timeout}s"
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
    for _ in $(seq $((timeout * 10))); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id" || return 0
        sleep 0.1
    done
    fail "window $id still shown after ${timeout}s"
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
    for _ in $(seq 50); do
        python3 -c "import socket; socket.create_connection(('127.0.0.1', $1), 0.2)" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "nothing listens on port $1"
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
