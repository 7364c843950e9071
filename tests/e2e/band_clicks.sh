#!/usr/bin/env bash
# The mouse on the band, with a recording browser: a double click on the headline opens the
# shown headline's link exactly once; in single-click mode a press and release opens it, and a
# drag moves the band and opens nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
e2e_start_demo_site
e2e_write_headline_script
e2e_record_browser
link="http://127.0.0.1:$SERVICE_PORT/news/0.html"

# Starts the band in a click mode (NbClic 1 or 2) with its headline fading in place, shown
# without end, never withdrawn; waits for the headline and rests the cursor on it. The cursor
# waits away from the band, since resting on the headline holds the animation.
start_on_headline() {
    e2e_write_preferences WinX=300 WinY=200 MaxDisplay=0 Transition=2 AutoSleep=1 "NbClic=$1"
    xdotool mousemove 5 700
    e2e_start_zorvel
    band=$(e2e_wait_window Zorvel)
    e2e_wait_text "$band" polaire 30
    e2e_geometry "$band"
    xdotool mousemove $((X + 140)) $((Y + 40))
}

# Ends the band, then waits for a browser it may still have launched.
quit_band() {
    kill -TERM "$ZPID"
    e2e_wait_exit 10
    [ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS"
    e2e_wait_browser_done
}

start_on_headline 2
xdotool click --repeat 2 --delay 80 1
e2e_wait_opened 1
quit_band
[ "$(e2e_opened_count)" -eq 1 ] || fail "a double click opened $(e2e_opened_count) addresses"
[ "$(cat "$E2E_OPENED")" = "$link" ] || fail "opened '$(cat "$E2E_OPENED")', not $link"

start_on_headline 1
xdotool click 1
e2e_wait_opened 2
xdotool mousedown 1 mousemove_relative 10 5 mousemove_relative 20 15 mouseup 1
moved_by_drag() {
    e2e_geometry "$band"
    [ "$X,$Y" = "330,220" ]
}
e2e_until 5 moved_by_drag || fail "the drag left the band at $X,$Y"
e2e_screenshot band-dragged
quit_band
[ "$(e2e_opened_count)" -eq 2 ] || fail "a click and a drag opened $(e2e_opened_count) addresses, not 1"
[ "$(sort -u "$E2E_OPENED")" = "$link" ] || fail "opened: $(cat "$E2E_OPENED")"
grep -q "^WinX=330"$'\r'"\$" "$E2E_WORK/Config.ini" || fail "the dragged position was not kept"
echo "ok"
