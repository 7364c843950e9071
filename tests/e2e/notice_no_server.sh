#!/usr/bin/env bash
# "Notifications" on, the band hidden, new headlines, and no notification server on the session
# bus: nothing is shown, the band runs on and ends well.
source "$(dirname "$0")/lib-notices.sh"
ZORVEL=$1
e2e_start_notice_desktop
e2e_start_held_site
e2e_hide_band_then_bring_news
# The band still answers at once: a second start shows it.
(cd "$E2E_WORK" && timeout 20 "$ZORVEL" >>"$E2E_WORK.second.log" 2>&1) || fail "a second start failed"
e2e_wait_window Zorvel 10 >/dev/null
e2e_quit_band_cleanly
echo "ok"
