# Shared by the end-to-end tests of how the band looks: pixels read from screenshots.
# Usage: source it after lib.sh and lib-band.sh.

# The pixel of a picture at a point, as "red,green,blue" from 0 to 255.
e2e_pixel_at() {
    convert "$1" -crop "1x1+$2+$3" +repage -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:
}

# The desktop with an orange window over it all, then the band on it with these preferences
# (key=value, one argument each). Sets band and, through e2e_geometry, X, Y, WIDTH and HEIGHT;
# leaves three pictures in the working folder: behind.png, the screen before the band;
# screen.png, with it; own.png, the band's own pixels. Saves the screen as the artifact NAME.
e2e_band_over_orange() {
    local name=$1
    shift
    e2e_start_desktop
    xlogo -bg orange -geometry 1024x768+0+0 >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    e2e_workdir >/dev/null
    e2e_write_dead_script
    e2e_write_preferences "$@"
    e2e_wait_screen_change "$E2E_WORK/behind.png" 1000 700 "0,0,0" settled
    e2e_start_zorvel
    band=$(e2e_wait_window Zorvel)
    e2e_geometry "$band"
    e2e_wait_screen_change "$E2E_WORK/screen.png" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
        "$(e2e_pixel_at "$E2E_WORK/behind.png" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)))"
    import -window "$band" "$E2E_WORK/own.png"
    e2e_screenshot "$name"
}

# Takes screenshots into a file until the pixel at a point is no longer the one given; with a
# fifth argument "settled", until the screen also stays as it is from one screenshot to the next.
e2e_wait_screen_change() {
    local shot=$1 x=$2 y=$3 before=$4 settled=${5:-} previous
    previous=$(mktemp --suffix=.png)
    for _ in $(seq 50); do
        import -window root "$shot"
        if [ "$(e2e_pixel_at "$shot" "$x" "$y")" != "$before" ] &&
            { [ -z "$settled" ] || compare -metric AE "$shot" "$previous" null: >/dev/null 2>&1; }; then
            rm -f "$previous"
            return 0
        fi
        cp "$shot" "$previous"
        sleep 0.1
    done
    fail "the screen at $x,$y still reads $before, or does not settle"
}

# Fails unless the band, as e2e_band_over_orange left it, shows at 210/255 over the orange window
# behind it: at row y of the band, in the first of the columns given where the orange, not the
# logo's black, is behind.
e2e_check_blend() {
    local y=$1 x pixels
    shift
    for x in "$@"; do [ "$(e2e_pixel_at "$E2E_WORK/behind.png" $((X + x)) $((Y + y)))" = "255,165,0" ] && break; done
    pixels=("$(e2e_pixel_at "$E2E_WORK/own.png" "$x" "$y")" "$(e2e_pixel_at "$E2E_WORK/screen.png" $((X + x)) $((Y + y)))"
        "$(e2e_pixel_at "$E2E_WORK/behind.png" $((X + x)) $((Y + y)))")
    python3 - "${pixels[@]}" <<'PY' || fail "the band does not blend at 210 over the window behind"
import sys
own, seen, behind = ([int(v) for v in arg.split(",")] for arg in sys.argv[1:4])
expected = [round(o * 210 / 255 + w * 45 / 255) for o, w in zip(own, behind)]
print("band", own, "behind", behind, "on screen", seen, "expected", expected, file=sys.stderr)
assert all(abs(e - s) <= 4 for e, s in zip(expected, seen))
PY
}
