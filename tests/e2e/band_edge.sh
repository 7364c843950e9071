#!/usr/bin/env bash
# "Réserver le bord de l'écran" with the band dragged near the top: the band goes flush with the
# edge and the window manager's work area starts below it, so that a maximised window does too;
# switched off from the menu, the work area is the whole screen again. The band stays out of task
# bars and pagers.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1

e2e_start_x
e2e_start_peer openbox
e2e_until 30 e2e_window_manager_runs || fail "no window manager within 30s: $(cat "$E2E_PEER_LOG")"
e2e_workdir >/dev/null
e2e_write_dead_script
e2e_write_preferences WinX=352 WinY=4 ReserveEdge=1

work_area_is() {
    # The first desktop's.
    xprop -root _NET_WORKAREA 2>/dev/null | grep -qE "= $1(,|\$)"
}

e2e_start_zorvel
band=$(e2e_wait_window Zorvel)
e2e_until 5 work_area_is "0, 69, 1024, 699" || fail "work area with the strip: $(xprop -root _NET_WORKAREA)"
e2e_geometry "$band"
[ "$Y" -eq 0 ] || fail "the band is at y = $Y, not flush with the top"
states=$(xprop -id "$band" _NET_WM_STATE)
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    grep -q "$state" <<<"$states" || fail "band states: $states"
done

xeyes &
E2E_PIDS+=($!)
e2e_wait_window xeyes >/dev/null
wmctrl -r xeyes -b add,maximized_vert,maximized_horz
maximised_below_band() {
    e2e_geometry "$(e2e_visible_window xeyes)"
    [ "$Y" -ge 69 ] && [ "$HEIGHT" -gt 400 ]
}
e2e_until 5 maximised_below_band || fail "maximised window at y = $Y, $HEIGHT high"
e2e_screenshot band-edge

# "Configuration", then its items down to the switch: past "Toujours visible" and three submenus,
# as without a compositor the transparency's is hidden.
e2e_geometry "$band"
e2e_open_band_menu
xdotool key --delay 200 Down Right Down Down Down Down Return
e2e_until 5 work_area_is "0, 0, 1024, 768" || fail "work area once switched off: $(xprop -root _NET_WORKAREA)"
echo "ok"
