#!/usr/bin/env bash
# "Ajouter une page…", in "Configuration": once the address of the demo site's page is
# given, the dialog lists its headlines; the first is picked from the list, and with "Nombre de
# titres" at its 5 the dialog suggests entries for the page's three headlines and shows what they
# extract; "Ajouter" appends them to monzorvel.ini, in Windows-1252 with CR LF, leaving
# Zorvel.ini as it was; the running band shows the headlines within seconds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_band_on_dead_script
cp "$E2E_WORK/Zorvel.ini" "$E2E_WORK.script"
e2e_start_demo_site

e2e_open_add_page_listing "127.0.0.1:$SERVICE_PORT/news/"
e2e_has_program_icon "$dialog"
e2e_paste_text "Sélection"
# Past the count, the list: its first headline goes to the headline field.
xdotool key Tab Tab Home
xdotool key alt+s
e2e_until 20 e2e_shows_text "$dialog" "extraits : 3" || {
    e2e_screenshot add-page-no-suggestion
    fail "the dialog shows no suggestion for three headlines: $(e2e_window_text "$dialog")"
}
e2e_screenshot add-page-suggested
xdotool windowactivate --sync "$dialog" key alt+a
told=$(e2e_wait_dialog Zorvel 10 "$band")
e2e_wait_text "$told" "bandeau" 10
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$dialog" 10
# The band fetches the page at once, and shows its headlines in turn.
for words in curieux biblioth; do
    e2e_until 30 e2e_shows_text "$band" "$words" || {
        e2e_screenshot add-page-not-shown
        fail "the band does not show the headline with '$words': $(e2e_window_text "$band")"
    }
done
e2e_screenshot add-page-shown

[ "$(grep -c $'^SEARCHTYPE=0\r$' "$E2E_WORK/monzorvel.ini")" -eq 3 ] ||
    fail "monzorvel.ini: $(od -c "$E2E_WORK/monzorvel.ini" | head -20)"
head -c 40 "$E2E_WORK/monzorvel.ini" | cmp - <(printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/" |
    head -c 40) || fail "monzorvel.ini does not begin with the page entry"
grep -q $'^CAPTION=S\xe9lection\r$' "$E2E_WORK/monzorvel.ini" || fail "the caption is not in Windows-1252"
! grep -q $'[^\r]$' <(head -c -1 "$E2E_WORK/monzorvel.ini") || fail "monzorvel.ini has a line without CR LF"
cmp "$E2E_WORK.script" "$E2E_WORK/Zorvel.ini" || fail "Zorvel.ini was changed"

e2e_open_band_menu
xdotool key q
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "\"&Quitter\" ended the band with status $E2E_STATUS"
echo "ok"
