#!/usr/bin/env bash
# A "[CONF]" reply asks whether to download the new search script; "Oui" downloads it, writes
# it over Zorvel.ini and says that the band must be restarted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
mkdir "$E2E_WORK/service"
printf '; Nouveau script\r\nSEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:9/\r\nSEARCHTYPE=0\r\nCAPTION=Essai\r\n' \
    >"$E2E_WORK/service/new.ini"
printf 'script = 2\nscript-file = new.ini\n' >"$E2E_WORK/service/service.conf"
e2e_start_service "$E2E_WORK/service/service.conf"
e2e_write_preferences "ServiceHost=127.0.0.1:$SERVICE_PORT"
cp "$E2E_WORK/Zorvel.ini" "$E2E_WORK/old.ini"
e2e_start_zorvel

question=$(e2e_wait_dialog Zorvel 20)
e2e_wait_text "$question" "est disponible" 10
text=$(e2e_window_text "$question")
echo "$text" >&2
flat=$(tr '\n' ' ' <<<"$text")
for words in "Un nouveau fichier de param" "(Zorvel.ini) est disponible." "Souhaitez-vous le t" \
    "et remplacer celui existant ?" "manuellement en cliquant" "Mettre" "dans le menu Configuration" \
    "bouton droit sur la fen"; do
    grep -qF "$words" <<<"$flat" || fail "the question lacks '$words': $text"
done
cmp -s "$E2E_WORK/Zorvel.ini" "$E2E_WORK/old.ini" || fail "Zorvel.ini changed before the answer"
e2e_screenshot service-script-question
e2e_click_word "$question" Oui

done_box=$(e2e_wait_dialog Zorvel 20 "$question")
e2e_wait_text "$done_box" "relancer Zorvel" 10
text=$(e2e_window_text "$done_box")
echo "$text" >&2
grep -qF "vous devez quitter puis relancer Zorvel." <<<"$text" || fail "no success message: $text"
grep -qF "Mise" <<<"$text" || fail "no success message: $text"
e2e_screenshot service-script-updated
printf '\r\n' | cat "$E2E_WORK/service/new.ini" - | cmp -s - "$E2E_WORK/Zorvel.ini" ||
    fail "Zorvel.ini is not the new script followed by CR LF"
xdotool windowactivate --sync "$done_box" key Return
e2e_wait_window_gone "$done_box" 10

kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "SIGTERM ended the band with status $E2E_STATUS"
grep -q $'^LastConfigFile=2\r$' "$E2E_WORK/Config.ini" || fail "the offer is not remembered"
echo "ok"
