#!/usr/bin/env bash
# In a Wayland session that reaches an X server (XWayland), the band runs on X with its full
# size; with no X server it runs on Wayland, says once what it cannot do there, and still ends
# cleanly on SIGTERM. Weston places X windows itself and ignores stay-on-top, so position and
# stacking are checked under openbox by the other tests.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
source "$(dirname "$0")/lib-wayland.sh"
ZORVEL=$1
notice="sous Wayland, le bandeau ne peut"
e2e_workdir >/dev/null
e2e_write_dead_script
e2e_start_weston

e2e_start_zorvel
band=$(e2e_wait_window Zorvel 20)
e2e_geometry "$band"
[ "$WIDTH"x"$HEIGHT" = 320x69 ] || fail "the band is ${WIDTH}x${HEIGHT} on weston's X server"
kill -TERM "$ZPID"
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS on XWayland"
! grep -q "$notice" "$E2E_WORK.log" || fail "the band says it runs on Wayland while on XWayland"

# The same session without its X server. Qt says when weston has configured the band's surface.
rm "$E2E_WORK/Config.ini"
unset DISPLAY
export QT_LOGGING_RULES="qt.qpa.wayland=true"
e2e_start_zorvel
e2e_wait_log "Applied pending xdg_toplevel configure" 20
[ "$(grep -c "$notice" "$E2E_WORK.log")" -eq 1 ] || fail "the notice of what Wayland does not allow is not said once"
kill -TERM "$ZPID"
e2e_wait_exit
[ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS on Wayland"
[ -f "$E2E_WORK/Config.ini" ] || fail "no Config.ini written at the end on Wayland"
echo "ok"
