#!/usr/bin/env bash
# zorvel-check --json against the demo site: every entry reported in script order, links
# completed, a missing marker named, a dead page failing with status 1, no password printed.
set -euo pipefail
check=$1 service=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$service" --port "$port" --write-script "$work" &
server=$!
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
    sleep 0.1
done

cd "$work"
"$check" --json >good.json
printf 'SEARCHTYPE=0\r\nCAPTION=Absent\r\nSEARCHITEM=<div class="monde">\r\nSEARCHITEM=<absent>\r\n' >monzorvel.ini
printf 'SEARCHTYPE=2\r\nSEARCHURL=bob:hunter2@127.0.0.1:9/\r\n' >>monzorvel.ini
status=0
"$check" --json >bad.json || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status with a dead page"; exit 1; }
! grep -q hunter2 bad.json || { echo "FAIL: the password was printed"; exit 1; }

python3 - "$port" <<'PY'
import json, sys
port = sys.argv[1]
good = json.load(open("good.json", encoding="utf-8"))
assert [e["type"] for e in good] == ["page"] + ["title", "link"] * 3, good
assert [e["index"] for e in good] == list(range(7))
assert good[0]["ok"] is True and good[0]["url"] == f"http://127.0.0.1:{port}/news/", good[0]
for title, link in zip(good[1::2], good[2::2]):
    assert title["value"] and title["changed"] is True, title
    assert link["value"].startswith("/news/"), link
    assert link["link"] == f"http://127.0.0.1:{port}" + link["value"], link
assert any(any(ord(c) > 127 for c in e.get("value", "")) for e in good), "accents arrive as UTF-8"

bad = json.load(open("bad.json", encoding="utf-8"))
absent, dead = bad[7], bad[8]
assert absent["type"] == "title" and absent["missingMarker"] == 1 and absent["missingMarkerText"] == "<absent>", absent
assert absent["value"] == "Chaîne de caractères non trouvée !", absent
assert dead["type"] == "page" and dead["ok"] is False and dead["error"], dead
assert dead["url"] == "http://bob:***@127.0.0.1:9/", dead
PY
echo ok
