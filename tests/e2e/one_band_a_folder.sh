#!/usr/bin/env bash
# One band a folder: a second start in the folder of a hidden band shows that band again and
# ends with status 0, leaving one band; a start in another folder runs beside it; a band killed
# outright does not keep the next start in its folder from running.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_band_on_dead_script
first=$ZPID
folder=$E2E_WORK

band_width=$WIDTH
band_height=$HEIGHT
# Whether the process shows a band: a visible window of the band's size (its tray icon is
# another window of the same title).
shows_band() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$1" --name '^Zorvel$' 2>/dev/null || true); do
        e2e_geometry "$window"
        [ "$WIDTH,$HEIGHT" = "$band_width,$band_height" ] && return 0
    done
    return 1
}

e2e_open_band_menu
xdotool key m
e2e_wait_window_gone "$band" 10

# Started through a link to the folder: the same folder all the same.
ln -s "$folder" "$folder.link"
status=0
(cd "$folder.link" && timeout 20 "$ZORVEL" >"$folder.second.log" 2>&1) || status=$?
rm -f "$folder.link"
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$folder.second.log")"
e2e_until 10 shows_band "$first" || fail "the second start did not show the hidden band"
e2e_ended "$first" && fail "the first band ended"

# Another folder has a band of its own.
E2E_WORK=$folder/other
mkdir "$E2E_WORK"
e2e_write_dead_script
e2e_write_preferences WinX=300 WinY=400
e2e_start_zorvel
other=$ZPID
e2e_until 20 shows_band "$other" || fail "no band in the other folder"
e2e_ended "$first" && fail "the first band ended"

# A band killed outright leaves its folder free.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
E2E_WORK=$folder
e2e_start_zorvel
e2e_until 20 shows_band "$ZPID" || fail "no band after the first was killed: $(cat "$E2E_WORK.log")"
for pid in "$ZPID" "$other"; do
    kill -TERM "$pid"
    ZPID=$pid
    e2e_wait_exit 10
    [ "$E2E_STATUS" -eq 0 ] || fail "a band ended with status $E2E_STATUS"
done
echo "ok"
