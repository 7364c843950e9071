# Shared by the end-to-end tests of the desktop's notices: a private session bus, a site whose
# page waits until the test lets it answer, and a band hidden while its first cycle waits.
# Usage: source it; it sources lib.sh and lib-band.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib-band.sh"

# The desktop, a fresh working folder and a session bus of the test's own.
e2e_start_notice_desktop() {
    e2e_start_desktop
    e2e_workdir >/dev/null
    e2e_start_session_bus
}

# Starts a session bus of the test's own, from which no service is started on demand, and
# exports its address.
e2e_start_session_bus() {
    local config="$E2E_WORK.bus.conf" address="$E2E_WORK.bus.address"
    cat >"$config" <<'XML'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
    : >"$address"
    dbus-daemon --config-file="$config" --nofork --print-address=3 3>"$address" 2>>"$E2E_PEER_LOG" &
    E2E_PIDS+=($!)
    e2e_until 10 test -s "$address" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Four sections, each with its headline and its link; the page waits to answer for as long as
# the file $E2E_WORK.hold exists, and writes $E2E_WORK.served once it has answered. Sets
# SERVICE_PORT.
e2e_start_held_site() {
    SERVICE_PORT=$(e2e_free_port)
    : >"$E2E_WORK.hold"
    python3 - "$SERVICE_PORT" "$E2E_WORK" >>"$E2E_WORK.service.log" 2>&1 <<'PY' &
import http.server, os, sys, time
port, work = int(sys.argv[1]), sys.argv[2]
page = "".join(f"<h2 class=\"s{n}\">Titre num\u00e9ro {n}</h2><a href='/s/{n}.html'>\n" for n in range(1, 5))
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        deadline = time.monotonic() + 40
        while os.path.exists(work + ".hold") and time.monotonic() < deadline:
            time.sleep(0.05)
        body = page.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        open(work + ".served", "a").close()
server = http.server.HTTPServer(("127.0.0.1", port), Page)
for _ in range(20):
    server.handle_request()
PY
    E2E_PIDS+=($!)
    e2e_wait_listening "$SERVICE_PORT"
    local n
    {
        printf '%s\r\n' "SEARCHTYPE=2" "SEARCHURL=127.0.0.1:$SERVICE_PORT/news/"
        for n in 1 2 3 4; do
            printf '%s\r\n' "SEARCHTYPE=0" "CAPTION=Rubrique$n" "SEARCHITEM=<h2 class=\"s$n\">" "SEARCHITEMEND=</h2>" \
                "SEARCHTYPE=1" "SEARCHITEM=<h2 class=\"s$n\">" "SEARCHITEM=href='" "SEARCHITEMEND='"
        done
    } >"$E2E_WORK/Zorvel.ini"
}

# Starts the band, ticks "&Notifications" under "Configuration" and hides the band with
# "&Minimiser" while its first cycle waits, then lets the page answer and waits until the cycle
# has handed the four headlines to the archive.
e2e_hide_band_then_bring_news() {
    e2e_write_preferences WinX=300 WinY=200
    e2e_start_zorvel
    band=$(e2e_wait_window Zorvel 20)
    e2e_geometry "$band"
    e2e_open_band_menu
    xdotool key --delay 200 Down Right n
    e2e_wait_menus 0
    e2e_open_band_menu
    xdotool key m
    e2e_wait_window_gone "$band" 10
    rm -f "$E2E_WORK.hold"
    e2e_until 20 grep -q "Rubrique4" "$E2E_WORK/archives.html" 2>/dev/null ||
        fail "the cycle handed no headlines on: $(cat "$E2E_WORK.log")"
}

# Ends the band and checks that it ended well and dropped no error.
e2e_quit_band_cleanly() {
    kill -TERM "$ZPID"
    e2e_wait_exit 10
    [ "$E2E_STATUS" -eq 0 ] || fail "the band ended with status $E2E_STATUS"
    ! grep -q "dropped an error" "$E2E_WORK.log" || fail "the band dropped an error: $(cat "$E2E_WORK.log")"
}
