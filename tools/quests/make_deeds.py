#!/usr/bin/env python3
"""Writes assets/data/deeds/deeds.json and the deed kinds of src/game/tomes/NobleDeedKinds.inc
from deeds_list.py, checking the forms on the way (the unit lint checks the file again)."""
import json, pathlib, sys
from collections import Counter
here = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(here))
import deeds_list

KINDS = {"S": 1, "L": 2, "T": 4, "A": 5, "W": 6, "V": 7}
ELL = "\u2026"
# Deed positions whose trailing full stops are written as the one ellipsis character.
ELLIPSIS_DEEDS = {4, 13, 22, 31, 40, 49, 58, 67}

def main():
    out = []
    for i, (kind, deed, mishap) in enumerate(deeds_list.DEEDS):
        if i in ELLIPSIS_DEEDS and deed.endswith("..."):
            deed = deed[:-3] + ELL
        if mishap.startswith("~ "):
            mishap = ELL + mishap[1:]
        out.append({"deed": deed, "mishap": mishap, "kind": KINDS[kind]})
    deeds = [d["deed"] for d in out]
    mishaps = [d["mishap"] for d in out]
    report = {
        "count": len(out),
        "kinds": dict(sorted(Counter(d["kind"] for d in out).items())),
        "you": sum(d.startswith("You") for d in deeds),
        "dots": sum(d.endswith("...") for d in deeds),
        "ellipsis end": sum(d.endswith(ELL) for d in deeds),
        "closed": sum(not d.endswith("...") and not d.endswith(ELL) for d in deeds),
        "but": sum(m.startswith("but") for m in mishaps),
        "mishap .": sum(m.endswith(".") for m in mishaps),
        "mishap !": sum(m.endswith("!") for m in mishaps),
        "ellipsis chars": sum(t.count(ELL) for t in deeds + mishaps),
        "apostrophes": sum(t.count("\u2019") for t in deeds + mishaps),
        "plain apostrophes": sum(t.count("'") for t in deeds + mishaps),
    }
    if "--check" not in sys.argv:
        print(report)
    bad = [(i, len(d)) for i, d in enumerate(deeds) if not 30 <= len(d) <= 104]
    bad += [(i, len(m)) for i, m in enumerate(mishaps) if not 16 <= len(m) <= 122]
    if bad: print("lengths:", bad)
    if len(set(deeds)) != len(deeds): print("duplicate deeds")
    dest = here.parents[1] / "assets/data/deeds/deeds.json"
    inc = here.parents[1] / "src/game/tomes/NobleDeedKinds.inc"
    kinds = [str(d["kind"]) for d in out]
    rows = [", ".join(kinds[i:i + 20]) for i in range(0, len(kinds), 20)]
    files = {dest: json.dumps({"deeds": out}, indent=1, ensure_ascii=False) + "\n",
             inc: "// The reward kind of every deed, in table order (written by tools/quests/make_deeds.py).\n"
                  + ",\n".join(rows) + "\n"}
    if "--check" in sys.argv:
        stale = [str(f) for f, t in files.items() if not f.exists() or f.read_text(encoding="utf-8") != t]
        if stale:
            sys.exit("make_deeds: out of date (run tools/quests/make_deeds.py --write): " + ", ".join(stale))
    elif "--write" in sys.argv:
        for f, t in files.items():
            f.parent.mkdir(parents=True, exist_ok=True)
            f.write_text(t, encoding="utf-8")
        print("wrote", dest, inc)

main()
