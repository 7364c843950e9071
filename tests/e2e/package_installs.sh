#!/usr/bin/env bash
# The Debian package holds the programs, the launcher, the desktop entry, the icon, the man
# pages and the changelog, and lintian finds nothing wrong with it; unpacked into a temporary
# root, its desktop entry starts the installed band in a ~/Zorvel folder it makes on first start,
# and the band and its message box carry the program's icon.
source "$(dirname "$0")/lib.sh"
e2e_workdir >/dev/null

cpack --config "$ZORVEL_BUILD_DIR/CPackConfig.cmake" -B "$E2E_WORK/cpack" >"$E2E_WORK/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$E2E_WORK/cpack.log")"
deb=$(ls "$E2E_WORK"/cpack/*.deb)
lintian --fail-on error,warning "$deb" >"$E2E_WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$E2E_WORK/lintian.log")"
root=$E2E_WORK/root
dpkg-deb -x "$deb" "$root"

for file in bin/zorvel bin/zorvel-check bin/zorvel-service bin/zorvel-start share/applications/zorvel.desktop \
    share/icons/hicolor/scalable/apps/zorvel.svg share/icons/hicolor/48x48/apps/zorvel.png \
    share/man/man1/zorvel.1.gz share/man/man1/zorvel-start.1.gz share/man/man1/zorvel-check.1.gz \
    share/man/man1/zorvel-service.1.gz share/doc/zorvel/copyright share/doc/zorvel/changelog.gz; do
    [ -e "$root/usr/$file" ] || fail "not in the package: /usr/$file"
done
for page in "$root"/usr/share/man/man1/*.gz; do
    warnings=$(zcat "$page" | groff -man -z -ww 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
desktop=$root/usr/share/applications/zorvel.desktop
desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libcurl4; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The Wayland platform is for sessions without an X server: recommended, not required.
for peer in weston xwayland qt6-wayland; do
    ! grep -q "$peer" <<<"$depends" || fail "Depends names $peer: $depends"
done
grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "qt6-wayland is not recommended"

# Start it as the desktop would: the entry's command, found on the PATH, in a home of its own.
e2e_start_x
export HOME=$E2E_WORK/home PATH=$root/usr/bin:$PATH
mkdir -p "$HOME"
command=$(sed -n 's/^Exec=//p' "$desktop")
start_from_menu() {
    (exec $command >>"$E2E_WORK/band.log" 2>&1) &
    ZPID=$!
    E2E_PIDS+=("$ZPID")
}

# First start: the folder is made, and with no script in it the band says so and ends.
start_from_menu
box=$(e2e_wait_window Zorvel 20)
e2e_has_program_icon "$box"
[ -d "$HOME/Zorvel" ] || fail "no ~/Zorvel made on first start"
xdotool key Return
e2e_wait_exit 10
[ -z "$(ls -A "$HOME/Zorvel")" ] || fail "files written without a script: $(ls -A "$HOME/Zorvel")"

# With the installed demo site's script, the installed band shows and ends cleanly.
port=$(e2e_free_port)
zorvel-service --port "$port" --write-script "$HOME/Zorvel" &
E2E_PIDS+=($!)
start_from_menu
band=$(e2e_wait_window Zorvel 20)
e2e_has_program_icon "$band"
grep -q "Geometry: 320x69" <<<"$(xdotool getwindowgeometry "$band")" || fail "the installed band looks wrong"
kill -TERM "$ZPID"
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || fail "the installed band ended with status $E2E_STATUS"
grep -q "^NE PAS MODIFIER" "$HOME/Zorvel/Config.ini" || fail "no preferences written in ~/Zorvel"
echo "ok"
