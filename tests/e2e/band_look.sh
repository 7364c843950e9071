#!/usr/bin/env bash
# Over a coloured window and with a compositor, the band is cut to its shape (the window behind
# shows in the corners), blends at alpha 210 over what is behind it, and its headline moves.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
source "$(dirname "$0")/lib-look.sh"
ZORVEL=$1
e2e_band_over_orange band-look WinX=300 WinY=200 AlwaysOnTop=1
at() { e2e_pixel_at "$@"; }
screen=$E2E_WORK/screen.png behind=$E2E_WORK/behind.png

# The top-right corner lies outside the band's shape: the window behind shows there.
corner=$(at "$screen" $((X + 318)) $((Y + 1)))
[ "$corner" = "$(at "$behind" $((X + 318)) $((Y + 1)))" ] || fail "the corner outside the shape reads $corner"

# Inside the band, the screen shows the band's own pixel at 210/255 over what is behind it.
e2e_check_blend 30 $(seq 20 20 260)

# The headline scrolls: a picture of the band differs from one taken before.
first=$E2E_WORK/first.png second=$E2E_WORK/second.png
import -window "$band" "$first"
moved() {
    local differing
    import -window "$band" "$second"
    differing=$(compare -metric AE "$first" "$second" null: 2>&1 || true)
    [ "${differing%% *}" != 0 ]
}
e2e_until 5 moved || fail "the headline did not move within 5s"
echo "ok"
