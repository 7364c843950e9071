#!/usr/bin/env bash
# A panel across the top of the screen reserves 40 pixels: the band starts centred in what the
# panel leaves, its place off every screen gives way to that centre, and a band partly on the
# screen stays where it was put.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1

e2e_start_x
openbox >/dev/null 2>&1 &
E2E_PIDS+=($!)
# The panel's reservation counts only once the window manager is there to read it.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
trayer --edge top --widthtype percent --width 100 --height 40 --SetDockType true \
    --SetPartialStrut true --transparent false >/dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 40, 1024, 728" && break
    sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q "= 0, 40, 1024, 728" || fail "work area: $(xprop -root _NET_WORKAREA)"
e2e_workdir >/dev/null
e2e_write_dead_script

# Starts the band, checks where it shows, and ends it.
expect_band_at() {
    local expected=$1 band
    e2e_start_zorvel
    band=$(e2e_wait_window Zorvel)
    sleep 0.5
    e2e_geometry "$band"
    [ "$X,$Y" = "$expected" ] || fail "band at $X,$Y, expected at $expected ($2)"
    kill -TERM "$ZPID"
    e2e_wait_exit 10
    [ "$E2E_STATUS" -eq 0 ] || fail "SIGTERM ended the band with status $E2E_STATUS"
}

# 352 = (1024 - 320) / 2 and 369 = 40 + (728 - 69) / 2.
expect_band_at 352,369 "no saved place"
e2e_screenshot band-panel
e2e_write_preferences WinX=3000 WinY=2000
expect_band_at 352,369 "saved off the screen"
e2e_write_preferences WinX=-100 WinY=720
expect_band_at -100,720 "saved partly on the screen"
echo "ok"
