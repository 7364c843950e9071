#!/usr/bin/env bash
# The first run in an empty folder: the error box's second button, "Ajouter une page…", opens
# the dialog; once a page of the demo site is added, the band starts on the new monzorvel.ini
# and shows its headline, and ends as any band does.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
e2e_start_demo_site
e2e_start_zorvel

box=$(e2e_wait_window Zorvel)
e2e_screenshot first-run-box
xdotool windowactivate --sync "$box" key alt+a
dialog=$(e2e_wait_window "Ajouter une page" 10)
e2e_add_demo_page "$dialog"
# The band starts while the confirmation is open: it keeps clear of the confirmation and of the
# dialog under it, frames included.
# It shares its title with the box, and only it is not a dialog.
band_beside_box() {
    local id
    for id in $(xdotool search --onlyvisible --name "^Zorvel\$" 2>/dev/null || true); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _DIALOG || { echo "$id"; return 0; }
    done
    return 1
}
e2e_until 10 band_beside_box >/dev/null || fail "no band while the confirmation is open"
band=$(band_beside_box)
e2e_screenshot first-run-told
overlaps() {
    local a b
    read -r -a a <<<"$1"
    read -r -a b <<<"$2"
    [ "${a[0]}" -lt "${b[2]}" ] && [ "${b[0]}" -lt "${a[2]}" ] && [ "${a[1]}" -lt "${b[3]}" ] && [ "${b[1]}" -lt "${a[3]}" ]
}
frame_of() {
    local extents X Y WIDTH HEIGHT
    read -r X Y WIDTH HEIGHT <<<"$(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    echo "$((X - left)) $((Y - top)) $((X + WIDTH + right)) $((Y + HEIGHT + bottom))"
}
for window in "$told" "$dialog"; do
    ! overlaps "$(frame_of "$band")" "$(frame_of "$window")" ||
        fail "the band ($(frame_of "$band")) covers window $window ($(frame_of "$window"))"
done
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$told" 10
e2e_wait_window_gone "$dialog" 10
# The pointer off the band, which would hold its headline still.
xdotool mousemove 5 700
e2e_wait_text "$band" "curieux" 20
e2e_screenshot first-run-band
[ -f "$E2E_WORK/monzorvel.ini" ] || fail "no monzorvel.ini written"

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS"
[ -f "$E2E_WORK/Config.ini" ] || fail "the band that ran wrote no preferences"
echo "ok"
