# Shared by the end-to-end tests of Wayland sessions: a headless weston with XWayland, on its own
# socket and in a private runtime folder, as a user's Wayland session is.
# Usage: source it after lib.sh, once e2e_workdir has made the working folder.

# Starts weston and waits for its X server; exports the session's variables, DISPLAY naming
# weston's X server. QT_QPA_PLATFORM is unset: the program chooses as in a real session.
e2e_start_weston() {
    local runtime="$E2E_WORK/.runtime" log="$E2E_WORK.weston.log" socket number=""
    mkdir -m 700 "$runtime"
    socket="zorvel-e2e-$$"
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --xwayland --socket="$socket" \
        --width=1024 --height=768 >"$log" 2>&1 &
    E2E_PIDS+=($!)
    for _ in $(seq 100); do
        number=$(sed -n 's/.*xserver listening on display :\([0-9]*\).*/\1/p' "$log")
        [ -n "$number" ] && break
        sleep 0.1
    done
    [ -n "$number" ] || fail "weston's X server did not start: $(tail -n 5 "$log")"
    export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland DISPLAY=":$number"
    unset QT_QPA_PLATFORM
}

# Waits until the program's log holds the pattern.
e2e_wait_log() {
    local pattern=$1 timeout=${2:-10}
    for _ in $(seq $((timeout * 10))); do
        grep -q "$pattern" "$E2E_WORK.log" && return 0
        sleep 0.1
    done
    fail "'$pattern' not in the program's output within ${timeout}s: $(tail -n 5 "$E2E_WORK.log")"
}
