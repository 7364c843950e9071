#!/usr/bin/env bash
# SIGTERM at random moments of the band's start-up cycle, 30 times over: while it reads the
# demo site, cuts and hands on the headlines, or waits on a server that never answers. Every
# run must end promptly, Config.ini must be complete and written exactly once, and the archive
# index must hold whole lines only.
source "$(dirname "$0")/lib.sh"
ZORVEL=$1
RUNS=${SHUTDOWN_RUNS:-30}
e2e_start_desktop
e2e_workdir >/dev/null
work=$E2E_WORK/band
mkdir "$work"

# While the start-up error box waits for its OK, a SIGTERM ends the band and leaves the
# preferences of the user alone: nothing was read, so nothing is written.
empty=$E2E_WORK/empty
mkdir "$empty"
printf "NE PAS MODIFIER ! DON'T EDIT THIS FILE!\r\nRefresh=5\r\n" >"$empty/Config.ini"
cp "$empty/Config.ini" "$E2E_WORK/Config.before"
(cd "$empty" && exec "$ZORVEL" >>"$E2E_WORK/band.log" 2>&1) &
ZPID=$!
E2E_PIDS+=("$ZPID")
e2e_wait_window Zorvel 20 >/dev/null
kill -TERM "$ZPID"
e2e_wait_exit 10
cmp -s "$empty/Config.ini" "$E2E_WORK/Config.before" || fail "the error box's SIGTERM rewrote Config.ini"

e2e_start_server --period 2 --write-script "$work"
port=$SERVICE_PORT

# A peer that takes connections and never says a word: the cycle's last page waits on it.
mute_port=$(e2e_free_port)
python3 -c "
import socket, time
s = socket.socket(); s.bind(('127.0.0.1', $mute_port)); s.listen(64)
time.sleep(600)" &
E2E_PIDS+=($!)
e2e_wait_listening "$mute_port"
printf 'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:%s/mute\r\nSEARCHTYPE=0\r\nCAPTION=Muet\r\nSEARCHITEM=<h1>\r\n' \
    "$mute_port" >"$work/monzorvel.ini"

# Which keys a whole file holds is the preferences tests' business; here every run, whenever it
# was stopped, writes the same keys as the first.
first_keys=
report=$E2E_ARTIFACTS/shutdown_anytime.txt
: >"$report"

for run in $(seq "$RUNS"); do
    trace=$E2E_WORK/trace pidfile=$E2E_WORK/pid
    rm -f "$pidfile"
    # The band runs under strace, which records each rename into Config.ini: one per write.
    (cd "$work" && exec strace -f -qq -o "$trace" -e trace=rename,renameat,renameat2 \
        sh -c 'echo $$ >"$1"; exec "$0"' "$ZORVEL" "$pidfile" >>"$E2E_WORK/band.log" 2>&1) &
    ZPID=$!
    E2E_PIDS+=("$ZPID")
    e2e_wait_window Zorvel 20 >/dev/null
    band=$(cat "$pidfile")
    # Half the runs aim at the first moments (the demo page, the cuts, the hand-offs), the
    # others anywhere, mostly the long wait on the mute peer.
    if [ $((run % 2)) -eq 0 ]; then delay_ms=$((RANDOM % 100)); else delay_ms=$((RANDOM % 1500)); fi
    sleep "$(printf '0.%03d' "$delay_ms")"
    kill -TERM "$band"
    e2e_wait_exit 10
    [ "$E2E_STATUS" -eq 0 ] || fail "run $run: SIGTERM after ${delay_ms} ms ended the band with status $E2E_STATUS"

    writes=$(grep -c 'Config\.ini"' "$trace" || true)
    [ "$writes" -eq 1 ] || fail "run $run: Config.ini written $writes times: $(cat "$trace")"
    config=$work/Config.ini
    head -n 1 "$config" | grep -q "^NE PAS MODIFIER ! DON'T EDIT THIS FILE!"$'\r'"$" ||
        fail "run $run: first line of Config.ini: $(head -n 1 "$config")"
    keys=$(tail -n +2 "$config" | sed 's/=.*//' | tr '\n' ' ' | sed 's/ $//')
    first_keys=${first_keys:-$keys}
    [ "$keys" = "$first_keys" ] || fail "run $run: Config.ini keys: $keys, the first run's: $first_keys"
    [[ "$keys" == *" Refresh "* ]] || fail "run $run: Config.ini keys: $keys"
    [ "$(tail -c 2 "$config" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "run $run: Config.ini is cut"
    index=$work/archives.html
    if [ -e "$index" ]; then
        [ "$(tail -c 2 "$index" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "run $run: archives.html is cut"
        bad=$(tail -n +6 "$index" | LC_ALL=C grep -cv '^<a href=".*</A><BR>'$'\r''$' || true)
        [ "$bad" -eq 0 ] || fail "run $run: $bad broken lines in archives.html: $(cat -A "$index" | tail -n 4)"
    fi
    echo "run $run: SIGTERM after ${delay_ms} ms, ended with 0, Config.ini written once and complete" >>"$report"
done
echo "$RUNS runs: see $report"
echo "ok"
