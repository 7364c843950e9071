#!/usr/bin/env bash
# With a valid script the band appears, frameless and stay-on-top; SIGTERM ends it cleanly.
source "$(dirname "$0")/lib.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
e2e_write_dead_script
e2e_start_zorvel

band=$(e2e_wait_window Zorvel)
# The window manager states stay-on-top a moment after the window shows.
shown_on_top() {
    geometry=$(xdotool getwindowgeometry "$band")
    state=$(xprop -id "$band" _NET_WM_STATE)
    grep -q "Geometry: 320x69" <<<"$geometry" && grep -q _NET_WM_STATE_ABOVE <<<"$state"
}
e2e_until 10 shown_on_top || fail "the band is not 320x69 and stay-on-top: $geometry, $state"
e2e_screenshot band-shows

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "SIGTERM ended the band with status $E2E_STATUS"
echo "ok"
