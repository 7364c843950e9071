#!/usr/bin/env bash
# "À propos..." in the band's menu shows the about box with "Zorvel v" and the version.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1 VERSION=$2
e2e_start_band_on_dead_script
e2e_open_band_menu
# "À &propos..." answers to its mnemonic while the menu holds the keyboard.
xdotool key p
about=$(e2e_wait_dialog Zorvel 10)
e2e_has_program_icon "$about"
# Read again until the box has drawn its text.
reads_in_full() {
    text=$(e2e_window_text "$about")
    grep -qF "Zorvel v$VERSION" <<<"$text" && grep -qF "toute responsabilit" <<<"$text"
}
e2e_until 10 reads_in_full || fail "no 'Zorvel v$VERSION' and disclaimer in the about box: $text"
echo "$text" >&2
e2e_screenshot about-box
xdotool windowactivate --sync "$about" key Return
e2e_wait_window_gone "$about" 10

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "SIGTERM ended the band with status $E2E_STATUS"
echo "ok"
