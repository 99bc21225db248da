#!/usr/bin/env python3
"""Renders the review sheets of docs/art/ from the committed clips, through the game's own clip
runtime (the contact_sheet tool), so what the sheets show is what the game will draw.

    tools/art/previews.py CONTACT_SHEET [--out DIR]

CONTACT_SHEET is the built tools/art/contact_sheet program. DIR defaults to docs/art.
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
ROOT = HERE.parents[1]
CLIPS = ROOT / "assets" / "clips"

# One frame holding every button up and pressed, each shown through the runtime as code shows it.
BUTTONS_PREVIEW = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 760 300">
  <g id="roundUp" transform="translate(60 60)" data-clip="buttonRound"/>
  <g id="roundDown" transform="translate(160 60)" data-clip="buttonRound"/>
  <g id="rectUp" transform="translate(230 20)" data-clip="buttonRectangle"/>
  <g id="rectDown" transform="translate(450 20)" data-clip="buttonRectangle"/>
  <g id="keyUp" transform="translate(670 20)" data-clip="buttonSquare"/>
  <g id="keyDown" transform="translate(670 110)" data-clip="buttonSquare"/>
  <g id="slotUp" transform="translate(20 170)" data-clip="buttonInventory"/>
  <g id="slotDown" transform="translate(120 170)" data-clip="buttonInventory"/>
  <g id="slotFollower" transform="translate(220 170)" data-clip="buttonInventory"/>
  <g id="slotWeapon" transform="translate(320 170)" data-clip="buttonInventory"/>
  <g id="hitArea" transform="translate(430 110)" data-clip="buttonInvis"/>
  <rect x="430" y="110" width="80" height="80" fill="none" stroke="#2b1d14" stroke-width="1" stroke-dasharray="4 3"/>
</svg>
"""

BUTTON_STATE = [
    "--goto", "roundUp/icon=yes", "--set", "roundUp/txt=YES",
    "--goto", "roundDown=2", "--goto", "roundDown/icon=yes", "--set", "roundDown/txt=YES",
    "--set", "rectUp/txt=SPACE", "--goto", "rectDown=2", "--set", "rectDown/txt=SPACE",
    "--set", "keyUp/txt=Ab", "--goto", "keyDown=2", "--set", "keyDown/txt=del",
    "--goto", "slotUp/itemIcons=battleIcons", "--goto", "slotUp/itemIcons/battleIcons=3", "--set", "slotUp/qty=x3",
    "--goto", "slotDown=2", "--goto", "slotDown/itemIcons=battleIcons", "--goto", "slotDown/itemIcons/battleIcons=205",
    "--set", "slotDown/qty=x10",
    "--goto", "slotFollower/itemIcons=entourageIcons", "--goto", "slotFollower/itemIcons/entourageIcons=11",
    "--goto", "slotWeapon/itemIcons=roundIcons", "--goto", "slotWeapon/itemIcons/roundIcons=buyAxe",
    "--set", "hitArea/txt=",
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("contact_sheet", type=Path)
    ap.add_argument("--out", type=Path, default=ROOT / "docs" / "art")
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    sheets = [
        (["--scale", "1.5", "--cols", "13", "roundIcons"], "roundIcons.png"),
        (["--scale", "1", "--cols", "16", "--child", "icon", "--set", "txt=CAPTION", "buttonRound"],
         "buttonRound-every-icon.png"),
        (["--scale", "1.5", "--cols", "11", "--skip-empty", "battleIcons"], "battleIcons.png"),
        (["--scale", "1.5", "--cols", "11", "entourageIcons"], "entourageIcons.png"),
        (["--scale", "0.75", "LaunchBackgroundImage"], "LaunchBackgroundImage.png"),
        (["--scale", "1", "--bg", "7a8a5a", "GldmGreyLogo"], "GldmGreyLogo.png"),
        (["--scale", "1.5"] + BUTTON_STATE + ["buttonsPreview"], "buttons.png"),
    ]
    with tempfile.TemporaryDirectory() as t:
        clips = Path(t) / "clips"
        shutil.copytree(CLIPS, clips)
        (clips / "buttonsPreview.svg").write_text(BUTTONS_PREVIEW, encoding="utf-8")
        for argv, name in sheets:
            subprocess.run([str(args.contact_sheet), "--clips", str(clips)] + argv[:-1] + [argv[-1], str(args.out / name)],
                           check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
