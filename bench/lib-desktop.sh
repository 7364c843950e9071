# Shared by the band's load benchmarks: a private X server with a compositor and a tray host,
# and what a running process costs. Needs $work (a fresh folder) and the array pids, whose
# processes the caller's trap stops.

# Starts Xvfb, picom and trayer, and exports DISPLAY.
start_desktop() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pids+=($!)
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
    picom --backend xrender --config /dev/null >/dev/null 2>&1 &
    pids+=($!)
    trayer --edge top --align right --widthtype pixel --width 160 --height 40 --SetDockType true \
        --transparent false >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    # The pointer starts in the middle of the screen, where the band opens: out of its way.
    xdotool mousemove 1000 700
}

cpu_seconds() {
    awk -v hz="$(getconf CLK_TCK)" '{printf "%.2f", ($14 + $15) / hz}' "/proc/$1/stat"
}

# The visible window of a process, once it has one; empty after five seconds.
window_of() {
    local window=""
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    echo "$window"
}

# Hides the band by its menu: the right button over the title opens it, "m" chooses "&Minimiser".
minimise_band() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + 150)) $((Y + 10)) click 3
    sleep 1
    xdotool key m
    sleep 1
    # Away from where the band stood, so that nothing crosses it meanwhile.
    xdotool mousemove 1000 700
    xwininfo -id "$1" | grep -q IsUnMapped || echo "the band did not hide" >&2
}
