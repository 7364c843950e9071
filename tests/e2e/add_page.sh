#!/usr/bin/env bash
# "Ajouter une page…", last in "Configuration": the dialog suggests entries for a headline of
# the demo site and shows what they extract; "Ajouter" appends them to monzorvel.ini, in
# Windows-1252 with CR LF, leaving Zorvel.ini as it was; the band started again shows the
# headline.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_band_on_dead_script
cp "$E2E_WORK/Zorvel.ini" "$E2E_WORK.script"
e2e_start_demo_site

# Accented text is pasted, as users often do: xdotool types a letter the key map lacks by
# remapping a key for a moment, and the band may read the key before the map has changed.
paste_text() {
    printf '%s' "$1" | xclip -selection clipboard -quiet &
    E2E_PIDS+=("$!")
    e2e_until 5 clipboard_holds "$1" || fail "xclip did not take the clipboard"
    xdotool key ctrl+v
}

clipboard_holds() {
    [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]
}

e2e_open_band_menu
# "Configuration" is the first item; in its submenu, going up from the top reaches the last.
xdotool key --delay 200 Down Right Up Return
dialog=$(e2e_wait_window "Ajouter une page" 10)
xdotool windowactivate --sync "$dialog"
xdotool type --delay 30 "127.0.0.1:$SERVICE_PORT/news/"
xdotool key Tab
paste_text "La marée d'équinoxe attire les curieux sur la côte"
xdotool key Tab
paste_text "Sélection"
xdotool key alt+s
e2e_until 20 e2e_shows_text "$dialog" "Titre extrait" || {
    e2e_screenshot add-page-no-suggestion
    fail "the dialog shows no suggestion: $(e2e_window_text "$dialog")"
}
text=$(e2e_window_text "$dialog")
echo "$text" >&2
grep -q "attire les curieux" <<<"$text" || fail "the dialog does not read the headline back: $text"
grep -q "news/4.html" <<<"$text" || fail "the dialog does not read the link back: $text"
e2e_screenshot add-page-suggested

xdotool windowactivate --sync "$dialog" key alt+a
told=$(e2e_wait_dialog Zorvel 10 "$band")
e2e_wait_text "$told" "prochain" 10
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$dialog" 10

printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/" "SEARCHTYPE=0" \
    "CAPTION=S$(printf '\xe9')lection" 'SEARCHITEM="sciences">' "SEARCHITEMEND=</h2>" "SEARCHTYPE=1" \
    'SEARCHITEM="sciences"><h2>' "SEARCHITEM=href='" "SEARCHITEMEND='" >"$E2E_WORK.expected"
cmp "$E2E_WORK.expected" "$E2E_WORK/monzorvel.ini" ||
    fail "monzorvel.ini: $(od -c "$E2E_WORK/monzorvel.ini" | head -20)"
cmp "$E2E_WORK.script" "$E2E_WORK/Zorvel.ini" || fail "Zorvel.ini was changed"

e2e_open_band_menu
xdotool key q
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "\"&Quitter\" ended the band with status $E2E_STATUS"

e2e_start_zorvel
band=$(e2e_wait_window Zorvel)
e2e_wait_text "$band" "curieux" 30
e2e_screenshot add-page-restarted
kill -TERM "$ZPID"
e2e_wait_exit 10
echo "ok"
