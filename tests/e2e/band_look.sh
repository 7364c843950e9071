#!/usr/bin/env bash
# Over a coloured window and with a compositor, the band is cut to its shape (the window behind
# shows in the corners), blends at alpha 210 over what is behind it, and its headline moves.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
ZORVEL=$1
e2e_start_desktop
xlogo -bg orange -geometry 1024x768+0+0 >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_workdir >/dev/null
e2e_write_dead_script
e2e_write_preferences WinX=300 WinY=200 AlwaysOnTop=1
pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" "info:"; }
at() { convert "$1" -crop "1x1+$2+$3" +repage png:- | pixel png:-; }
same() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    [ "${differing%% *}" = 0 ]
}
# What lies behind the band, before it is there: once the coloured window is drawn in full,
# which two pictures of the screen a moment apart show the same.
behind=$E2E_WORK/behind.png
drawn_still() {
    import -window root "$behind"
    [ "$(at "$behind" 2 760)" = "255,165,0" ] || return 1
    import -window root "$E2E_WORK/again.png"
    same "$behind" "$E2E_WORK/again.png"
}
e2e_until 10 drawn_still || fail "the coloured window was not drawn within 10s"
e2e_start_zorvel
band=$(e2e_wait_window Zorvel)
e2e_geometry "$band"

# A point of the band's background with the orange window, not the logo's black, behind it.
y=30
for x in $(seq 20 20 260); do [ "$(at "$behind" $((X + x)) $((Y + y)))" = "255,165,0" ] && break; done
screen=$E2E_WORK/screen.png
own=$E2E_WORK/own.png
# Inside the band, the screen shows the band's own pixel at 210/255 over what is behind it, once
# the band has drawn itself and the compositor has put it on the screen.
blends() {
    import -window root "$screen"
    import -window "$band" "$own"
    blend=("$(at "$own" $x $y)" "$(at "$screen" $((X + x)) $((Y + y)))" "$(at "$behind" $((X + x)) $((Y + y)))")
    python3 - "${blend[@]}" <<'PY'
import sys
own, seen, behind = ([int(v) for v in arg.split(",")] for arg in sys.argv[1:4])
expected = [round(o * 210 / 255 + w * 45 / 255) for o, w in zip(own, behind)]
sys.exit(0 if all(abs(e - s) <= 4 for e, s in zip(expected, seen)) else 1)
PY
}
e2e_until 10 blends ||
    fail "the band does not blend at 210 over the window behind: band, screen, behind = ${blend[*]}"
e2e_screenshot band-look

# The top-right corner lies outside the band's shape: the window behind shows there.
corner=$(at "$screen" $((X + 318)) $((Y + 1)))
[ "$corner" = "$(at "$behind" $((X + 318)) $((Y + 1)))" ] || fail "the corner outside the shape reads $corner"

# The headline scrolls: a picture of the band differs from one taken before.
first=$E2E_WORK/first.png second=$E2E_WORK/second.png
import -window "$band" "$first"
moved() {
    import -window "$band" "$second"
    ! same "$first" "$second"
}
e2e_until 5 moved || fail "the headline did not move within 5s"
echo "ok"
