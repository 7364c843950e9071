# Shared by the end-to-end tests of the band's behaviour: the demo site on a free port, a
# headline script for it, a recording browser and waits on what the band shows.
# Usage: source it after lib.sh, once e2e_workdir has made the working folder.

# Starts the demo site on a free port of 127.0.0.1; sets SERVICE_PORT. Its headlines stay as
# they are for years: they move on only every 2e9 seconds.
e2e_start_demo_site() {
    e2e_start_server --period 2000000000
}

# The script of one section of the demo site: its first headline, "Le télescope polaire...",
# and its link from the site's root, /news/0.html.
e2e_write_headline_script() {
    printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/" \
        "SEARCHTYPE=0" "CAPTION=Monde" 'SEARCHITEM=<div class="monde"><h2>' "SEARCHITEMEND=</h2>" \
        "SEARCHTYPE=1" 'SEARCHITEM=<div class="monde">' "SEARCHITEM=href='" "SEARCHITEMEND='" \
        >"$E2E_WORK/Zorvel.ini"
}

# On a fresh desktop and working folder, starts the band at (300, 200) on a script whose page
# never answers; sets band to its window and X, Y, WIDTH and HEIGHT to its geometry.
e2e_start_band_on_dead_script() {
    e2e_start_desktop
    e2e_workdir >/dev/null
    e2e_write_dead_script
    e2e_write_preferences WinX=300 WinY=200
    e2e_start_zorvel
    band=$(e2e_wait_window Zorvel)
    e2e_geometry "$band"
}

# Config.ini with these lines (key=value, one argument each) after the header.
e2e_write_preferences() {
    {
        printf '%s\r\n' "NE PAS MODIFIER ! DON'T EDIT THIS FILE!"
        printf '%s\r\n' "$@"
    } >"$E2E_WORK/Config.ini"
}

# Whatever the desktop uses to open a web address (xdg-open if there is one, the BROWSER
# variable otherwise) appends the address to E2E_OPENED instead.
e2e_record_browser() {
    local bin="$E2E_WORK/.browser"
    mkdir -p "$bin"
    E2E_OPENED="$bin/opened"
    : >"$E2E_OPENED"
    printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$E2E_OPENED" >"$bin/xdg-open"
    chmod +x "$bin/xdg-open"
    export BROWSER="$bin/xdg-open"
    export PATH="$bin:$PATH"
    unset DEFAULT_BROWSER
}

e2e_opened_count() {
    wc -l <"$E2E_OPENED"
}

e2e_opened_at_least() {
    [ "$(e2e_opened_count)" -ge "$1" ]
}

# Waits until every address handed to the recording browser is written down: once the band has
# ended, nothing more can be handed to it.
e2e_wait_browser_done() {
    e2e_until 10 e2e_browser_idle || fail "the recording browser still runs after 10s"
}

e2e_browser_idle() {
    ! pgrep -f "$E2E_WORK/.browser/xdg-open" >/dev/null
}

# Waits until the browser has been asked for at least that many addresses.
e2e_wait_opened() {
    local count=$1 timeout=${2:-10}
    e2e_until "$timeout" e2e_opened_at_least "$count" ||
        fail "$(e2e_opened_count) addresses opened within ${timeout}s, $count expected"
}

# Waits until the text read from a window (an id, or root) holds the pattern.
e2e_wait_text() {
    local id=$1 pattern=$2 timeout=${3:-20}
    e2e_until "$timeout" e2e_shows_text "$id" "$pattern" || fail "'$pattern' not seen on window $id within ${timeout}s"
}

e2e_shows_text() {
    e2e_window_text "$1" | grep -q "$2"
}

# Sets X, Y, WIDTH and HEIGHT to the window's geometry.
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Opens the menu on the band (whose geometry e2e_geometry has read) and waits until it is
# drawn, then takes the cursor off it so that hovering opens no submenu while the keyboard
# chooses.
e2e_open_band_menu() {
    xdotool mousemove $((X + 140)) $((Y + 40)) click 3
    e2e_wait_text root "Configuration" 15
    xdotool mousemove 5 700
}

# Accented text is pasted, as users often do: xdotool types a letter the key map lacks by
# remapping a key for a moment, and the band may read the key before the map has changed. The
# paste is over once the band has asked for the targets and the text, after the check's own
# request: a band slow to ask would otherwise get the next paste's text.
e2e_paste_text() {
    local served
    served=$(mktemp)
    printf '%s' "$1" | xclip -selection clipboard -quiet >"$served" 2>&1 &
    E2E_PIDS+=("$!")
    e2e_until 5 e2e_clipboard_holds "$1" || fail "xclip did not take the clipboard"
    xdotool key ctrl+v
    e2e_until 5 grep -q "request number 3" "$served" || echo "the paste of '$1' was not seen read" >&2
    rm -f "$served"
}

e2e_clipboard_holds() {
    [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ]
}

# In the open "Ajouter une page" dialog, asks for entries for a headline of the demo site's
# "Sciences" section, waits until the dialog reads it back, and adds them; waits for the box
# that says so, and sets told to it. Windows given after the dialog are not taken for that box.
e2e_add_demo_page() {
    local dialog=$1 text
    shift
    xdotool windowactivate --sync "$dialog"
    xdotool type --delay 30 "127.0.0.1:$SERVICE_PORT/news/"
    xdotool key Tab
    e2e_paste_text "La marée d'équinoxe attire les curieux sur la côte"
    xdotool key Tab
    e2e_paste_text "Sélection"
    xdotool key alt+s
    # "Titre extrait", or "Titres extraits" when the page's next headlines come too.
    e2e_until 20 e2e_shows_text "$dialog" "extrait" || {
        e2e_screenshot add-page-no-suggestion
        fail "the dialog shows no suggestion: $(e2e_window_text "$dialog")"
    }
    text=$(e2e_window_text "$dialog")
    echo "$text" >&2
    grep -q "attire les curieux" <<<"$text" || fail "the dialog does not read the headline back: $text"
    grep -q "news/4.html" <<<"$text" || fail "the dialog does not read the link back: $text"
    e2e_screenshot add-page-suggested
    xdotool windowactivate --sync "$dialog" key alt+a
    told=$(e2e_wait_dialog Zorvel 10 "$@")
    e2e_wait_text "$told" "bandeau" 10
}

# Opens "Ajouter une page…" from the band's menu, gives it an address and leaves the field, which
# reads the page for its headlines; fails unless they are listed. The dialog's id is in `dialog`,
# the keyboard in its caption field.
e2e_open_add_page_listing() {
    e2e_open_band_menu
    # "Configuration" is the first item; in its submenu, going up from the top reaches the last,
    # "Ajouter une page…".
    xdotool key --delay 200 Down Right Up Return
    dialog=$(e2e_wait_window "Ajouter une page" 10)
    xdotool windowactivate --sync "$dialog"
    xdotool type --delay 30 "$1"
    xdotool key Tab
    e2e_until 20 e2e_shows_text "$dialog" "Choisissez un titre" || {
        e2e_screenshot add-page-no-list
        fail "the dialog lists no headline: $(e2e_window_text "$dialog")"
    }
    xdotool key Tab
}
