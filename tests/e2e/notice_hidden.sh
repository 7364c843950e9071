#!/usr/bin/env bash
# "Notifications" on and the band hidden with "&Minimiser": the cycle that brings four new
# headlines leaves one notice with a real notification server, which counts them and lists the
# newest three with their captions; its default action opens the newest headline's link.
source "$(dirname "$0")/lib-notices.sh"
ZORVEL=$1
e2e_start_notice_desktop
: >"$E2E_WORK.dunstrc"
e2e_start_peer dunst -config "$E2E_WORK.dunstrc"
e2e_until 10 dunstctl is-paused >/dev/null 2>&1 || fail "the notification server did not start: $(cat "$E2E_PEER_LOG")"
e2e_start_held_site
e2e_record_browser
e2e_hide_band_then_bring_news

shown_one() {
    [ "$(dunstctl count displayed)" -eq 1 ]
}
e2e_until 10 shown_one || fail "the server shows $(dunstctl count displayed) notices"
e2e_screenshot notice-shown
dunstctl action 0
e2e_wait_opened 1
[ "$(cat "$E2E_OPENED")" = "http://127.0.0.1:$SERVICE_PORT/s/4.html" ] || fail "opened: $(cat "$E2E_OPENED")"

# What the server received, read back from its history once the notice is closed.
dunstctl close-all
in_history() {
    [ "$(dunstctl count history)" -eq 1 ]
}
e2e_until 10 in_history || fail "the notice did not reach the history: $(dunstctl count displayed) shown, $(dunstctl count history) in the history"
dunstctl history | python3 -c '
import json, sys
notices = json.load(sys.stdin)["data"][0]
assert len(notices) == 1, notices
notice = notices[0]
got = {key: notice[key]["data"] for key in ("appname", "summary", "body")}
want = {"appname": "Zorvel", "summary": "4 nouvelles d\u00e9p\u00eaches",
        "body": "Rubrique4 Titre num\u00e9ro 4\nRubrique3 Titre num\u00e9ro 3\nRubrique2 Titre num\u00e9ro 2"}
assert got == want, got
' || fail "the server received another notice"
[ "$(dunstctl count displayed)" -eq 0 ] || fail "a second notice came"
e2e_quit_band_cleanly
grep -q "^Notifications=1"$'\r'"\$" "$E2E_WORK/Config.ini" || fail "the switch was not kept: $(cat "$E2E_WORK/Config.ini")"
echo "ok"
