#!/usr/bin/env bash
# A page added from "Ajouter une page…" by picking its first headline, with its five headlines;
# its markup changes: the band shows no error text, the tray tip names the page with "marqueurs
# introuvables", "Réparer les pages…" from the tray menu mends its five entries in monzorvel.ini,
# and the band shows the headlines the page gives now.
#
# The tip and the tray menu are read and driven over D-Bus, on a session of its own with a
# StatusNotifierItem watcher and host. The page is the file the project's host serves.
[ -n "${E2E_OWN_BUS:-}" ] || E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib-band.sh"
source "$(dirname "$0")/lib-sni.sh"
ZORVEL=$1
e2e_start_sni_desktop

e2e_workdir >/dev/null
page=$E2E_WORK.page
# Five teasers of one list.
{
    printf '<ul class="une">\n'
    for k in 0 1 2 3 4; do printf '<li><a href="/old%s.html">Ancien titre numero %s du jour</a></li>\n' $k $k; done
    printf '</ul>\n'
} >"$page"
printf 'script-file = %s\n' "$page" >"$E2E_WORK.conf"
e2e_start_server --period 2000000000 --config "$E2E_WORK.conf"
e2e_write_dead_script
cp "$E2E_WORK/Zorvel.ini" "$E2E_WORK.script"
e2e_write_preferences WinX=300 WinY=200
e2e_start_zorvel
band=$(e2e_wait_window Zorvel 20)
e2e_geometry "$band"

# "Ajouter une page…": the page's headlines are listed, the first is picked, and "Nombre de
# titres" stays at its 5.
e2e_open_add_page_listing "127.0.0.1:$SERVICE_PORT/zorvel.ini"
adder=$dialog
xdotool type --delay 30 "Val"
xdotool key Tab Tab Home
xdotool key alt+s
e2e_until 20 e2e_shows_text "$adder" "extraits : 5" || {
    e2e_screenshot repair-add-no-suggestion
    fail "the dialog shows no suggestion for five headlines: $(e2e_window_text "$adder")"
}
xdotool windowactivate --sync "$adder" key alt+a
added=$(e2e_wait_dialog Zorvel 10 "$band")
xdotool windowactivate --sync "$added" key Return
e2e_wait_window_gone "$adder" 10
# The first cycle with the page is over once its headlines are archived.
e2e_until 30 grep -q "Ancien titre numero 4" "$E2E_WORK/archives.html" || fail "the page's five headlines were not taken"
cp "$E2E_WORK/monzorvel.ini" "$E2E_WORK.added"

e2e_wait_registered_item
tip() { item_property ToolTip; }
tip_holds() { tip | grep -qF "$1"; }
menu=$(item_property Menu |
    grep -o "'/[^']*'" | tr -d "'")
menu_event() {
    local layout id
    layout=$(call "$menu" com.canonical.dbusmenu.GetLayout 0 -1 '[]')
    id=$(grep -o "([0-9]*, {[^}]*'label': <'$1'>" <<<"$layout" | grep -o '^([0-9]*' | tr -d '(')
    call "$menu" com.canonical.dbusmenu.Event "$id" clicked '<0>' 0 >/dev/null
}

# The site is redesigned: the old markers find nothing.
for k in 0 1 2; do
    printf '<article class="carte"><h3 class="carte-titre"><a href="/n%s.html">Nouvelle une numero %s du jour</a></h3><p>Resume.</p></article>\n' $k $k
done >"$page.new"
printf '</section><section class="region">\n' >>"$page.new"
for k in 3 4; do
    printf '<article class="carte"><h3 class="carte-titre"><a href="/n%s.html">Nouvelle une numero %s du jour</a></h3><p>Resume.</p></article>\n' $k $k
done >>"$page.new"
{ printf '<section class="une">\n'; cat "$page.new"; printf '</section>\n'; } >"$page"
menu_event "_Réactualiser les informations"
e2e_until 20 tip_holds "marqueurs introuvables" || fail "the tip does not name the broken page: $(tip)"
tip_holds "127.0.0.1:$SERVICE_PORT/zorvel.ini" || fail "the tip names another page: $(tip)"
! e2e_shows_text "$band" "trouv" || { e2e_screenshot repair-error-shown; fail "the band shows the error text"; }
! grep -q "trouv" "$E2E_WORK/archives.html" || fail "the error text was archived"

menu_event "Réparer les pages…"
dialog=$(e2e_wait_window "Réparer les pages" 10)
e2e_until 20 e2e_shows_text "$dialog" "Nouvelle une" || {
    e2e_screenshot repair-no-rows
    fail "the dialog lists no repair: $(e2e_window_text "$dialog")"
}
xdotool windowactivate --sync "$dialog" key alt+r
told=$(e2e_wait_dialog Zorvel 10 "$band" "$dialog")
xdotool windowactivate --sync "$told" key Return
e2e_wait_window_gone "$dialog" 10
e2e_wait_text "$band" "Nouvelle une" 20
# The start-up script's own page (a dead address) still fails, but no page lacks its markers.
tip_mended() { ! tip_holds "marqueurs introuvables"; }
e2e_until 20 tip_mended || fail "the tip still names a broken page: $(tip)"
cmp -s "$E2E_WORK.script" "$E2E_WORK/Zorvel.ini" || fail "Zorvel.ini was changed"
! cmp -s "$E2E_WORK.added" "$E2E_WORK/monzorvel.ini" || fail "the repair wrote nothing into monzorvel.ini"
[ "$(head -n 2 "$E2E_WORK/monzorvel.ini")" = $'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:'"$SERVICE_PORT"$'/zorvel.ini\r' ] ||
    fail "the page entry's lines changed: $(head -n 2 "$E2E_WORK/monzorvel.ini" | od -c)"

kill -TERM "$ZPID"
e2e_wait_exit 15
echo "ok"
