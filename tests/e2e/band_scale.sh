#!/usr/bin/env bash
# At two device pixels to the pixel, the band is twice its size in device pixels, cut to its
# shape scaled with it (with no seam along the outline), blends at alpha 210 over what is behind
# it, draws its pictures from their drawings at 2x, and opens its menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
source "$(dirname "$0")/lib-look.sh"
ZORVEL=$1
assets="$(dirname "$0")/../../assets"
export QT_SCALE_FACTOR=2
# Positions are logical: (100, 100) is (200, 200) in device pixels.
e2e_band_over_orange band-scale WinX=100 WinY=100 AlwaysOnTop=1
[ "$WIDTH"x"$HEIGHT" = 640x138 ] || fail "the band is ${WIDTH}x${HEIGHT} device pixels"
[ "$X,$Y" = 200,200 ] || fail "the band is at $X,$Y in device pixels"

# Pairs of device points across the outline, outside then inside, each side of a logical
# pixel's edge: the tab's row 1 (logical columns 8 to 184) at both ends, the body's right edge
# (column 280), the rounded bottom-left corner (row 68 from column 6), the left edge under the tab
# (row 8 from column 1). Outside, the window behind shows; inside, the band.
screen=$E2E_WORK/screen.png behind=$E2E_WORK/behind.png
for pair in "14,2 16,2" "370,3 369,3" "562,60 561,60" "11,137 12,137" "11,136 12,136" \
    "1,17 2,17" "1,16 2,16"; do
    read -r outside inside <<<"$pair"
    for point in "$outside" "$inside"; do
        IFS=, read -r x y <<<"$point"
        seen=$(e2e_pixel_at "$screen" $((X + x)) $((Y + y)))
        was=$(e2e_pixel_at "$behind" $((X + x)) $((Y + y)))
        if [ "$point" = "$outside" ]; then
            [ "$seen" = "$was" ] || fail "device point $point outside the shape reads $seen, not $was behind"
        else
            [ "$seen" != "$was" ] || fail "device point $point inside the shape shows the window behind"
        fi
    done
done

e2e_check_blend 60 $(seq 40 40 520)

# The name on the logo shows its 2x drawing pixel for pixel, not the 1x one enlarged.
convert "$E2E_WORK/own.png" -crop 130x32+30+4 +repage "$E2E_WORK/logo-shown.png"
convert "$assets/logo@2x.png" -crop 130x32+30+4 +repage "$E2E_WORK/logo-drawn.png"
difference=$(compare -metric AE "$E2E_WORK/logo-shown.png" "$E2E_WORK/logo-drawn.png" null: 2>&1 || true)
[ "${difference%% *}" = "0" ] || fail "the logo differs from its 2x drawing in $difference pixels"

# The band's menu opens where it is clicked and reads as at scale 1: Qt scales it.
e2e_open_band_menu
echo "ok"
