#!/usr/bin/env bash
# The check-in against the reference service host: an "[INFO]" reply opens the information
# window with its text, and the client number handed out is in Config.ini once the band ends.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
mkdir "$E2E_WORK/service"
cat >"$E2E_WORK/service/service.conf" <<'CONF'
message = bienvenue-1
message-line = Bienvenue dans la demonstration de Zorvel.
message-line = Ce message ne s'affiche qu'une fois.
CONF
e2e_start_service "$E2E_WORK/service/service.conf"
e2e_write_preferences "ServiceHost=127.0.0.1:$SERVICE_PORT"
e2e_start_zorvel

info=$(e2e_wait_window "Information Zorvel" 20)
e2e_has_program_icon "$info"
sized() {
    geometry=$(xdotool getwindowgeometry "$info")
    grep -q "Geometry: 371x193" <<<"$geometry"
}
e2e_until 10 sized || fail "information window geometry: $geometry"
e2e_wait_text "$info" "Aller sur le site" 10
text=$(e2e_window_text "$info")
echo "$text" >&2
grep -q "Bienvenue dans la" <<<"$text" || fail "the message is not shown: $text"
grep -q "ne s'affiche" <<<"$text" || fail "the second line is not shown: $text"
grep -q "Aller sur le site 127.0.0.1:$SERVICE_PORT" <<<"$text" || fail "no link to the site: $text"
e2e_screenshot service-message

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "SIGTERM ended the band with status $E2E_STATUS"
grep -q $'^Client=1\r$' "$E2E_WORK/Config.ini" || fail "no client number in Config.ini"
grep -q $'^LastServerMsg=bienvenue-1\r$' "$E2E_WORK/Config.ini" || fail "the message is not remembered"
echo "ok"
