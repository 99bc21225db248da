#!/usr/bin/env python3
"""Writes assets/data/quests/quests.json from the quest texts kept in quest_texts_early.py and
quest_texts_late.py, checking their forms on the way (the unit lint checks the file again)."""
import json, pathlib, sys
here = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(here))
import quest_texts_early, quest_texts_late

NAMES = ["questionHeading", "questionMain", "answerA", "answerB",
         "answerAMainGood", "answerAMainBad", "answerBMainGood", "answerBMainBad"]
LIMITS = [(10, 22, 0), (131, 539, 6), (5, 86, 0), (5, 86, 0)] + [(84, 554, 8)] * 4

def main():
    rows = quest_texts_early.QUESTS + quest_texts_late.QUESTS
    out, bad = [], 0
    for row in rows:
        num, texts = row[0], row[1:]
        assert len(texts) == 8, num
        entry = {"quest": num}
        for name, text, (lo, hi, breaks) in zip(NAMES, texts, LIMITS):
            n = len(text)
            if not (lo <= n <= hi) or text.count("\n") > breaks:
                print(f"quest {num} {name}: {n} chars, {text.count(chr(10))} breaks (want {lo}..{hi}, <= {breaks})")
                bad += 1
            entry[name] = text
        out.append(entry)
    nums = [e["quest"] for e in out]
    assert nums == list(range(1, 52)), nums
    if bad:
        sys.exit(1)
    dest = here.parents[1] / "assets/data/quests/quests.json"
    text = json.dumps({"quests": out}, indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        if not dest.exists() or dest.read_text(encoding="utf-8") != text:
            sys.exit(f"make_quests: {dest} is out of date (run tools/quests/make_quests.py)")
        return
    dest.parent.mkdir(parents=True, exist_ok=True)
    dest.write_text(text, encoding="utf-8")
    print(f"wrote {dest} ({len(out)} quests)")

main()
