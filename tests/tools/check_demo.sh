#!/usr/bin/env bash
# zorvel-check --json against the demo site: every entry reported in script order, links
# completed, a missing marker named, a dead page failing with status 1, no password printed; a
# missing page with its status; failures told in French, in UTF-8 for a UTF-8 terminal.
# Then --suggest on the front page and the feed: the suggested fragment, added to the script,
# extracts the asked headline; a headline not on the page and a dead page give their reason.
# Then --repair on an entry it cannot mend, and on a script with none broken; --headlines lists
# the front page's three headlines in order, and --suggest without a headline, --count 3, gives
# entries that extract all three.
# Last, --import-opml on a list with the demo feed, a missing feed, a local file and the demo feed
# again: nothing written without --write, then the fragment the script reads back.
set -euo pipefail
check=$1 service=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The site stands still for the whole test: two fetches a moment apart must see the same news.
"$service" --port "$port" --period 1000000000 --write-script "$work" &
server=$!
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
    sleep 0.1
done

cd "$work"
"$check" --help | grep -q -- "--suggest ADDRESS \[HEADLINE\]" || { echo "FAIL: --help says nothing of --suggest"; exit 1; }
"$check" --json >good.json
cp Zorvel.ini demo.ini
printf 'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:%s/news/\r\n' "$port" >monzorvel.ini
printf 'SEARCHTYPE=0\r\nCAPTION=Absent\r\nSEARCHITEM=<div class="monde">\r\nSEARCHITEM=<absent>\r\n' >>monzorvel.ini
printf 'SEARCHTYPE=2\r\nSEARCHURL=bob:hunter2@127.0.0.1:9/\r\n' >>monzorvel.ini
printf 'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:%s/absente/\r\n' "$port" >>monzorvel.ini
status=0
"$check" --json >bad.json || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status with a dead page"; exit 1; }
! grep -q hunter2 bad.json || { echo "FAIL: the password was printed"; exit 1; }
LC_ALL=fr_FR.UTF-8 "$check" >bad.txt || true

python3 - "$port" <<'PY'
import json, sys
port = sys.argv[1]
good = json.load(open("good.json", encoding="utf-8"))
assert [e["type"] for e in good] == (["page"] + ["title", "link"] * 3) + ["page", "title", "link"], good
assert [e["index"] for e in good] == list(range(10))
assert good[0]["ok"] is True and good[0]["url"] == f"http://127.0.0.1:{port}/news/", good[0]
for title, link in zip(good[1:7:2], good[2:7:2]):
    assert title["value"] and title["changed"] is True, title
    assert link["value"].startswith("/news/"), link
    assert link["link"] == f"http://127.0.0.1:{port}" + link["value"], link
assert any(any(ord(c) > 127 for c in e.get("value", "")) for e in good), "accents arrive as UTF-8"
feed, item, item_link = good[7:10]
assert feed["ok"] is True and feed["url"] == f"http://127.0.0.1:{port}/news/fil.xml", feed
assert item["value"] == good[1]["value"] and item["caption"] == "Fil", (item, good[1])
assert item_link["value"] == item_link["link"] == f"http://127.0.0.1:{port}" + good[2]["value"], item_link

bad = json.load(open("bad.json", encoding="utf-8"))
absent, dead = bad[11], bad[12]
assert absent["type"] == "title" and absent["missingMarker"] == 1 and absent["missingMarkerText"] == "<absent>", absent
assert absent["value"] == "Chaîne de caractères non trouvée !" and absent["failed"] is True, absent
assert not any("failed" in e for e in good), "titles that are found carry no flag"
assert dead["type"] == "page" and dead["ok"] is False and dead["error"], dead
assert dead["url"] == "http://***@127.0.0.1:9/", dead
assert dead["status"] == 0 and dead["error"] == "connexion refusée", dead
missing = bad[13]
assert missing["ok"] is False and missing["status"] == 404, missing
assert missing["error"] == "statut 404 « page introuvable »", missing

# The readable report of a UTF-8 terminal is UTF-8 throughout.
text = open("bad.txt", "rb").read().decode("utf-8")
assert "-> échec : connexion refusée\n" in text, text
assert "-> échec : statut 404 « page introuvable »\n" in text, text
PY

# Suggestions: the front page's second section and the feed's first item, asked as a reader
# would type them.
headline() { python3 -c 'import json, sys; print(json.load(open("good.json"))[int(sys.argv[1])]["value"])' "$1"; }
cp demo.ini Zorvel.ini
rm -f monzorvel.ini
"$check" --suggest "127.0.0.1:$port/news/" "$(headline 3)" --caption "Sciences bis" >suggest.txt
sed -n '/^SEARCHTYPE=2$/,/^$/p' suggest.txt | sed '/^$/d; s/$/\r/' >monzorvel.ini
"$check" --suggest "http://127.0.0.1:$port/news/fil.xml" "$(headline 8)" --json >feed.json
status=0
"$check" --suggest "127.0.0.1:$port/news/" "Une dépêche qui n'existe pas" --json >absent.json || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status for a headline not on the page"; exit 1; }
status=0
"$check" --suggest "127.0.0.1:9/" "Un titre" 2>dead.txt || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status for a dead page"; exit 1; }
grep -qx "Aucune suggestion pour http://127.0.0.1:9/ : La page n'a pas pu être lue : connexion refusée" dead.txt ||
    { echo "FAIL: no reason for a dead page"; exit 1; }
"$check" --json >suggested.json

python3 - "$port" <<'PY'
import json, sys
port = sys.argv[1]
good = json.load(open("good.json", encoding="utf-8"))
text = open("suggest.txt", encoding="utf-8").read()
assert "Titre extrait : " + good[3]["value"] in text, text
assert f"-> http://127.0.0.1:{port}" + good[4]["value"] in text, text
after = json.load(open("suggested.json", encoding="utf-8"))
assert [e["type"] for e in after[10:]] == ["page", "title", "link"], after
assert after[11]["caption"] == "Sciences bis" and after[11]["value"] == good[3]["value"], after[11]
assert after[12]["link"] == good[4]["link"], after[12]
lines = text.split("\n")
assert open("monzorvel.ini", "rb").read() == "".join(l + "\r\n" for l in lines[1:lines.index("")]).encode()

feed = json.load(open("feed.json", encoding="utf-8"))
assert feed["found"] is True and feed["title"]["headline"] == good[8]["value"], feed
assert feed["link"]["value"] == feed["link"]["completed"] == good[9]["link"], feed
assert all(m["text"] for m in feed["title"]["markers"] + feed["link"]["markers"]), feed
assert feed["fragment"].startswith(f"SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:{port}/news/fil.xml\r\n"), feed

absent = json.load(open("absent.json", encoding="utf-8"))
assert absent == {"url": f"http://127.0.0.1:{port}/news/", "found": False,
                  "reason": "Ce titre ne figure pas dans le texte de la page."}, absent
PY

# Repair: a title entry of the demo's front page whose markers find nothing gets the markers of
# the first headline of the page's main list; nothing is written without --write.
printf 'SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:%s/news/\r\nSEARCHTYPE=0\r\nCAPTION=Refait\r\n' "$port" >monzorvel.ini
printf 'SEARCHITEM=<div class="refaite">\r\nSEARCHITEMEND=</div>\r\n' >>monzorvel.ini
cp monzorvel.ini broken.ini
status=0
"$check" --write >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: --write without --repair gave $status"; exit 1; }
"$check" --repair --json >repair.json || { echo "FAIL: an entry that can be mended gave $?"; exit 1; }
cmp -s monzorvel.ini broken.ini && cmp -s Zorvel.ini demo.ini || { echo "FAIL: the repair wrote without --write"; exit 1; }
"$check" --repair --write >/dev/null || { echo "FAIL: the repair could not write"; exit 1; }
cmp -s Zorvel.ini demo.ini || { echo "FAIL: the repair touched Zorvel.ini"; exit 1; }
! cmp -s monzorvel.ini broken.ini || { echo "FAIL: the repair wrote nothing"; exit 1; }
python3 - <<'PY'
import json
good = json.load(open("good.json", encoding="utf-8"))
repair = json.load(open("repair.json", encoding="utf-8"))
assert repair["written"] is False and [r["index"] for r in repair["repairs"]] == [11], repair
assert repair["repairs"][0]["found"] is True, repair
assert repair["repairs"][0]["title"]["headline"] == good[1]["value"], repair
PY
"$check" --repair >norepair.txt
grep -qx "Aucune page en échec : rien à réparer." norepair.txt || { echo "FAIL: $(cat norepair.txt)"; exit 1; }
rm monzorvel.ini
cp demo.ini Zorvel.ini
"$check" --headlines "127.0.0.1:$port/news/" --json >headlines.json
"$check" --suggest "127.0.0.1:$port/news/" --count 3 --caption Trois --json >three.json
python3 -c 'import json; open("monzorvel.ini", "wb").write(json.load(open("three.json"))["fragment"].encode("cp1252"))'
"$check" --json >three-run.json
python3 - "$port" <<'PY'
import json, sys
port = sys.argv[1]
good = json.load(open("good.json", encoding="utf-8"))
wanted = [{"text": t["value"], "link": l["link"]} for t, l in zip(good[1:7:2], good[2:7:2])]
listed = json.load(open("headlines.json", encoding="utf-8"))
assert listed == {"address": f"http://127.0.0.1:{port}/news/", "feed": None, "headlines": wanted}, listed
three = json.load(open("three.json", encoding="utf-8"))
assert three["title"]["headline"] == wanted[0]["text"], three
assert [(h["headline"], h["completed"]) for h in three["headlines"]] == [(w["text"], w["link"]) for w in wanted], three
run = json.load(open("three-run.json", encoding="utf-8"))[10:]
assert [e["type"] for e in run] == ["page"] + ["title", "link"] * 3, run
assert [(t["caption"], t["value"], l["link"]) for t, l in zip(run[1::2], run[2::2])] == \
    [("Trois", w["text"], w["link"]) for w in wanted], run
PY
mkdir import
cd import
cat >liste.opml <<OPML
<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0"><head><title>Export</title></head><body><outline text="Démo">
<outline type="rss" text="Fil" title="Le fil de la démo" xmlUrl="http://127.0.0.1:$port/news/fil.xml"/>
<outline type="rss" text="Absent" xmlUrl="http://moi:hunter2@127.0.0.1:$port/absent.xml"/>
<outline type="rss" text="Local" xmlUrl="file:///etc/passwd"/>
<outline type="rss" text="Encore" xmlUrl="http://127.0.0.1:$port/news/fil.xml"/>
</outline></body></opml>
OPML
status=0
"$check" --import-opml liste.opml --count 2 --json >import.json || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status for a list with failed feeds"; exit 1; }
[ ! -e monzorvel.ini ] || { echo "FAIL: monzorvel.ini written without --write"; exit 1; }
! grep -q hunter2 import.json || { echo "FAIL: the password was printed"; exit 1; }
status=0
"$check" --import-opml liste.opml --count 2 --write >written.txt || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status when writing"; exit 1; }
"$check" --json >imported.json
"$check" --import-opml liste.opml >again.txt || true
status=0
"$check" --import-opml liste.opml --count 0 2>/dev/null || status=$?
[ "$status" -eq 2 ] || { echo "FAIL: exit status $status for --count 0"; exit 1; }

python3 - "$port" <<'PY'
import json, sys
port = sys.argv[1]
good = json.load(open("../good.json", encoding="utf-8"))
report = json.load(open("import.json", encoding="utf-8"))
[fil] = report["imported"]
assert fil["caption"] == "Le fil de la démo" and fil["url"] == f"http://127.0.0.1:{port}/news/fil.xml", fil
assert len(fil["headlines"]) == 2 and fil["headlines"][0]["headline"] == good[8]["value"], fil
assert fil["headlines"][0]["completed"] == good[9]["link"], fil
assert [(f["caption"], f["reason"]) for f in report["failed"]] == [
    ("Absent", "La page n'a pas pu être lue : statut 404 « page introuvable »"),
    ("Local", "Seuls les flux en http ou https sont lus."),
    ("Encore", "Ce flux figure deux fois dans le fichier."),
], report["failed"]
assert report["failed"][0]["url"] == f"http://***@127.0.0.1:{port}/absent.xml", report["failed"][0]
assert report["fragment"].startswith(f"SEARCHTYPE=2\r\nSEARCHURL=127.0.0.1:{port}/news/fil.xml\r\n"), report
assert "written" not in report, report
assert open("monzorvel.ini", "rb").read() == report["fragment"].encode("cp1252")
assert "Les entrées sont ajoutées à monzorvel.ini." in open("written.txt", encoding="utf-8").read()
script = json.load(open("imported.json", encoding="utf-8"))
assert [e["type"] for e in script] == ["page", "title", "link", "title", "link"], script
assert [e["value"] for e in script[1::2]] == [h["headline"] for h in fil["headlines"]], script
assert [e["link"] for e in script[2::2]] == [h["completed"] for h in fil["headlines"]], script
assert script[1]["caption"] == "Le fil de la démo", script[1]
again = open("again.txt", encoding="utf-8").read()
assert f"  Le fil de la démo (http://127.0.0.1:{port}/news/fil.xml) : Ce flux est déjà dans le script de recherche.\n" \
    in again, again
PY
echo ok
