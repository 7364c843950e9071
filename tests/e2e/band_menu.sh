#!/usr/bin/env bash
# A right click on the band opens its menu; choosing "&Telex" under "Configuration" and
# "&Effets" switches the effect, which the preferences keep when "&Quitter" ends the band.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_band_on_dead_script
e2e_open_band_menu
e2e_screenshot band-menu
e2e_window_text root | grep -q "Historique des" || fail "the menu lacks its commands"
# "Configuration" is the first item; its submenu opens to the right, then its mnemonics.
xdotool key --delay 200 Down Right e t
e2e_open_band_menu
xdotool key q
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "\"&Quitter\" ended the band with status $E2E_STATUS"
grep -q "^Transition=3"$'\r'"\$" "$E2E_WORK/Config.ini" || fail "Config.ini: $(cat "$E2E_WORK/Config.ini")"
echo "ok"
