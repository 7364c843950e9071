#!/usr/bin/env bash
# "Démarrer avec la session" writes a desktop entry in the autostart folder that
# desktop-file-validate accepts; the session runners of autostart entries start the band from it
# in the folder it was switched on in, one whose name holds an accent, "'", "%", "$", a backtick
# and ends in a space: systemd's autostart generator (its unit read by systemd itself, then
# started as it says), and dex; switched off in that band, the entry goes and another program's
# entry stays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
e2e_workdir >/dev/null
parent=$E2E_WORK
E2E_WORK="$parent/Mes dépêches l'actu 100 % \$HOME \`date\` fin "
mkdir "$E2E_WORK"
# The session's configuration, without the system's own autostart entries; the home folder is
# where systemd starts a unit whose working folder is not there.
export XDG_CONFIG_HOME="$parent/config" XDG_CONFIG_DIRS="$parent/system" HOME="$parent/home"
autostart="$XDG_CONFIG_HOME/autostart"
mkdir -p "$autostart" "$HOME"
printf '[Desktop Entry]\nType=Application\nName=Autre\nExec=true\n' >"$autostart/autre.desktop"
# Given a folder it cannot enter, the program says so and ends before anything else.
status=0
"$ZORVEL" "$parent/absent" 2>"$parent/absent.log" || status=$?
[ "$status" -eq 2 ] || fail "a folder that cannot be entered ended with $status"
grep -qF "Zorvel : impossible de démarrer dans le dossier $parent/absent (" "$parent/absent.log" ||
    fail "a folder that cannot be entered was told as: $(cat "$parent/absent.log")"
e2e_start_demo_site
e2e_write_headline_script
e2e_write_preferences WinX=300 WinY=200

# "Configuration" is the first item; the switch is fourth from its end. The menu is known open
# by its window, which is quicker to see than its text.
switch_over() {
    e2e_geometry "$band"
    xdotool mousemove $((X + 140)) $((Y + 40)) click 3
    e2e_wait_menus 1
    xdotool mousemove 5 700
    # "Démarrer avec la session" stands fifth from the end of "Configuration", above its commands.
    xdotool key --delay 200 Down Right Up Up Up Up Up Return
}

entries() {
    find "$autostart" -name 'zorvel-*.desktop' | wc -l
}

entries_are() {
    [ "$(entries)" -eq "$1" ]
}

# The band a session runner started runs in the folder it was switched on in.
in_the_folder() {
    [ "$(readlink "/proc/$ZPID/cwd")" = "$E2E_WORK" ]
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

# systemd reads units as a user of its own, never as root, with a runtime folder of that user's.
units="$parent/units" runtime="$parent/run"
mkdir "$units" "$runtime"
chmod 755 "$parent" "$units"
/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator "$units" "$units" "$units"
unit=$(basename "$(find "$units" -name 'app-zorvel*@autostart.service')")
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chown nobody "$runtime"
fi
"${as_user[@]}" env SYSTEMD_UNIT_PATH="$units:" XDG_RUNTIME_DIR="$runtime" /usr/lib/systemd/systemd --test --user --unit="$unit" \
    --no-pager >"$parent/unit.txt" 2>"$parent/unit.log" || fail "systemd did not read the unit: $(cat "$parent/unit.log")"
# Started as systemd starts a service: in its WorkingDirectory= when that folder is there (the
# "-" before it lets it start in the home folder otherwise), with its command line, whose
# arguments systemd shows in double quotes with backslash and C escapes.
ZPID=$(python3 - "$parent/unit.txt" "$unit" "$parent/systemd.log" <<'PY'

import os, re, subprocess, sys
dump = open(sys.argv[1], "rb").read().decode("latin-1")
block = dump.split("-> Unit " + sys.argv[2] + ":", 1)[1].split("\n-> Unit ", 1)[0]
folder = re.search(r"\n\s*WorkingDirectory: (.*)", block).group(1).encode("latin-1")
line = re.search(r"\n\s*Command Line: (.*)", block).group(1)
escapes = {"a": 7, "b": 8, "f": 12, "n": 10, "r": 13, "t": 9, "v": 11}
words, at = [], 0
while at < len(line):
    if line[at] == " ":
        at += 1
        continue
    word, quoted = bytearray(), line[at] == '"'
    at += quoted
    while at < len(line) and (line[at] != '"' if quoted else line[at] != " "):
        c = line[at]
        if c == "\\":
            at += 1
            c = line[at]
            if c in escapes:
                word.append(escapes[c])
            elif c == "x":
                word.append(int(line[at + 1:at + 3], 16))
                at += 2
            elif c in "01234567":
                word.append(int(line[at:at + 3], 8))
                at += 2
            else:
                word += c.encode("latin-1")
        else:
            word += c.encode("latin-1")
        at += 1
    at += quoted
    words.append(bytes(word))
print("systemd starts", words, "in", folder, file=sys.stderr)
cwd = folder if os.path.isdir(folder) else os.environ["HOME"]
log = open(sys.argv[3], "ab")
print(subprocess.Popen(words, cwd=cwd, stdin=subprocess.DEVNULL, stdout=log, stderr=log).pid)
PY
) || fail "the unit of the entry was not read: $(cat "$parent/unit.txt")"
E2E_PIDS+=("$ZPID")
# It enters its folder before anything else.
e2e_until 5 in_the_folder || fail "systemd started the band in $(readlink "/proc/$ZPID/cwd"): $(cat "$parent/systemd.log")"
kill -TERM "$ZPID"
e2e_until 10 e2e_ended "$ZPID" || fail "the band started from the unit did not end"

# The session starts.
dex --autostart >"$parent/dex.log" 2>&1 || fail "the session runner failed: $(cat "$parent/dex.log")"
band=$(e2e_wait_window Zorvel 20)
ZPID=$(xdotool getwindowpid "$band")
E2E_PIDS+=("$ZPID")
in_the_folder || fail "dex started the band in $(readlink "/proc/$ZPID/cwd")"
e2e_wait_text "$band" "polaire" 30
e2e_screenshot autostart-band

switch_over
e2e_until 10 entries_are 0 || fail "the entry is still there: $(ls -A "$autostart")"
[ -f "$autostart/autre.desktop" ] || fail "another program's entry was removed"
kill -TERM "$ZPID"
e2e_until 10 e2e_ended "$ZPID" || fail "the band did not end"
echo "ok"
