#!/usr/bin/env bash
# Without a search script the program says so in an error box, ends, and writes nothing.
source "$(dirname "$0")/lib.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
e2e_start_zorvel

box=$(e2e_wait_window Zorvel)
e2e_screenshot no-script
text=$(e2e_window_text "$box")
grep -qF "Fichier de configuration (Zorvel.ini ou monzorvel.ini) non trouvé !" <<<"$text" ||
    fail "unexpected dialog text: $text"
xdotool key Return
e2e_wait_exit 10
[ "$E2E_STATUS" -ne 0 ] || fail "ended with status 0 after a fatal start-up error"
[ -z "$(ls -A "$E2E_WORK")" ] || fail "files written: $(ls -A "$E2E_WORK")"
echo "ok"
