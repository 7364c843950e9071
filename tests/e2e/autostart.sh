#!/usr/bin/env bash
# "Démarrer avec la session" writes a desktop entry in the autostart folder that
# desktop-file-validate accepts; a session runner of autostart entries starts the band from it in
# the folder it was switched on in, one whose name holds spaces, "%", quotes and "$"; switched
# off in that band, the entry goes and another program's entry stays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
parent=$E2E_WORK
E2E_WORK="$parent/Mes dépêches 100 % \"vraies\" \$HOME l'été"
mkdir "$E2E_WORK"
# The session's configuration, without the system's own autostart entries.
export XDG_CONFIG_HOME="$parent/config" XDG_CONFIG_DIRS="$parent/system"
autostart="$XDG_CONFIG_HOME/autostart"
mkdir -p "$autostart"
printf '[Desktop Entry]\nType=Application\nName=Autre\nExec=true\n' >"$autostart/autre.desktop"
e2e_start_demo_site
e2e_write_headline_script
e2e_write_preferences WinX=300 WinY=200

# "Configuration" is the first item; the switch is third from its end. The menu is known open
# by its window, which is quicker to see than its text.
switch_over() {
    e2e_geometry "$band"
    xdotool mousemove $((X + 140)) $((Y + 40)) click 3
    e2e_wait_menus 1
    xdotool mousemove 5 700
    xdotool key --delay 200 Down Right Up Up Up Return
}

entries() {
    find "$autostart" -name 'zorvel-*.desktop' | wc -l
}

entries_are() {
    [ "$(entries)" -eq "$1" ]
}

e2e_start_zorvel
band=$(e2e_wait_window Zorvel)
switch_over
e2e_until 10 entries_are 1 || fail "no entry written: $(ls -A "$autostart")"
entry=$(find "$autostart" -name 'zorvel-*.desktop')
cat "$entry" >&2
desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
kill -TERM "$ZPID"
e2e_wait_exit 10

# The session starts.
dex --autostart >"$parent/dex.log" 2>&1 || fail "the session runner failed: $(cat "$parent/dex.log")"
band=$(e2e_wait_window Zorvel 20)
ZPID=$(xdotool getwindowpid "$band")
E2E_PIDS+=("$ZPID")
[ "$(readlink "/proc/$ZPID/cwd")" = "$E2E_WORK" ] || fail "the band runs in $(readlink "/proc/$ZPID/cwd")"
e2e_wait_text "$band" "polaire" 30
e2e_screenshot autostart-band

switch_over
e2e_until 10 entries_are 0 || fail "the entry is still there: $(ls -A "$autostart")"
[ -f "$autostart/autre.desktop" ] || fail "another program's entry was removed"
kill -TERM "$ZPID"
e2e_until 10 e2e_ended "$ZPID" || fail "the band did not end"
echo "ok"
