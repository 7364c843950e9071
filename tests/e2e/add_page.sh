#!/usr/bin/env bash
# "Ajouter une page…", in "Configuration": the dialog suggests entries for a headline of
# the demo site and shows what they extract; "Ajouter" appends them to monzorvel.ini, in
# Windows-1252 with CR LF, leaving Zorvel.ini as it was; the running band shows the headline
# within seconds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_band_on_dead_script
cp "$E2E_WORK/Zorvel.ini" "$E2E_WORK.script"
e2e_start_demo_site

e2e_open_band_menu
# "Configuration" is the first item; in its submenu, going up from the top reaches the last, and
# "Ajouter une page…" is the one before it.
xdotool key --delay 200 Down Right Up Return
dialog=$(e2e_wait_window "Ajouter une page" 10)
e2e_has_program_icon "$dialog"
e2e_add_demo_page "$dialog" "$band"
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$dialog" 10
# The band fetches the page at once.
e2e_until 20 e2e_shows_text "$band" "curieux" || {
    e2e_screenshot add-page-not-shown
    fail "the band does not show the page added: $(e2e_window_text "$band")"
}
e2e_screenshot add-page-shown

printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/" "SEARCHTYPE=0" \
    "CAPTION=S$(printf '\xe9')lection" 'SEARCHITEM="sciences"><h2>' "SEARCHITEMEND=</h2>" "SEARCHTYPE=1" \
    'SEARCHITEM="sciences"><h2>' "SEARCHITEM=href='" "SEARCHITEMEND='" >"$E2E_WORK.expected"
cmp "$E2E_WORK.expected" "$E2E_WORK/monzorvel.ini" ||
    fail "monzorvel.ini: $(od -c "$E2E_WORK/monzorvel.ini" | head -20)"
cmp "$E2E_WORK.script" "$E2E_WORK/Zorvel.ini" || fail "Zorvel.ini was changed"

e2e_open_band_menu
xdotool key q
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "\"&Quitter\" ended the band with status $E2E_STATUS"
echo "ok"
