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
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$told" 10
e2e_wait_window_gone "$dialog" 10
band=$(e2e_wait_window Zorvel 10)
# The band opens where the dialog stood, under the pointer, which holds its headline still.
xdotool mousemove 5 700
e2e_wait_text "$band" "curieux" 20
e2e_screenshot first-run-band
[ -f "$E2E_WORK/monzorvel.ini" ] || fail "no monzorvel.ini written"

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS"
[ -f "$E2E_WORK/Config.ini" ] || fail "the band that ran wrote no preferences"
echo "ok"
