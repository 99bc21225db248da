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


# The overlay widgets on the 800 x 600 stage as their code lays them out, over the launch
# background (scaled to the stage).
BACKDROP = '<g id="backdrop" transform="scale(0.714286)" data-clip="LaunchBackgroundImage"/>'
STAGE = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 600">' + BACKDROP + "{}</svg>\n"

# The town: the food-and-sleep strip on top, two toasts stacked 110 apart (the upper one with a
# starburst at (30, 0) from its centre, as the first of a burst has), the advisor's tip and a ring.
TOWN_PREVIEW = STAGE.format("""
  <g id="strip" transform="translate(400 22)" data-clip="FoodSleepPanelMC"/>
  <g id="burst" transform="translate(430 270)" data-clip="StarburstMC"/>
  <g id="toast1" transform="translate(400 270)" data-clip="AchievementBoxMC"/>
  <g id="toast2" transform="translate(400 380)" data-clip="AchievementBoxMC"/>
  <g id="ring" transform="translate(630 180)" data-clip="ProTipCircle"/>
  <g id="tip" data-clip="ProTipBoxMC"/>""")

TOWN_STATE = [
    "--set", "strip/mainHeadingText=3 hours pass. It is late afternoon. You must eat!",
    "--set", "strip/goldText=10,000 gold", "--set", "strip/starsText=12 stars",
    "--set", "strip/hungerText=Starving", "--set", "strip/fatigueText=Rested",
    "--goto", "strip/hungerWarning=2", "--goto", "strip/hungerBar/barGradient=11",
    "--goto", "strip/fatigueBar/barGradient=2",
    "--set", "toast1/mainText=Lucky Streak", "--set", "toast1/subText=Pass five luck tests in a row. (+1 STAR)",
    "--goto", "toast2=3",
    "--set", "toast2/mainText=Ten Achievements", "--set", "toast2/subText=Earn ten achievements. (+1 STAR)",
    "--set", "tip/speechBubbleImage/speechText=You've not eaten in some time! Head to the Tavern for a nice meal "
             "or try and catch a fish by tapping 'Adventure'.",
]

# The question, the got-item card and the luck roll, each with what code lays over it.
CARDS_PREVIEW = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1600 1200">
  <g transform="translate(0 0)">""" + BACKDROP + """
    <g id="ask" transform="translate(400 300)" data-clip="DecisionBoxMC"/>
    <g id="yes" transform="translate(481.5 360)" data-clip="buttonRound"/>
    <g id="no" transform="translate(591.5 360)" data-clip="buttonRound"/></g>
  <g transform="translate(800 0)">""" + BACKDROP + """
    <g id="luck" transform="translate(400 300)" data-clip="TestYourLuckMC"/>
    <g id="die" transform="translate(400 300)" data-clip="DiceMC"/>
    <g id="roll" transform="translate(340 460)" data-clip="buttonRound"/>
    <g id="push" transform="translate(460 460)" data-clip="buttonRound"/></g>
  <g transform="translate(0 600)">""" + BACKDROP + """
    <g id="follower" transform="translate(400 320)" data-clip="GotItemBoxMC"/></g>
  <g transform="translate(800 600)">""" + BACKDROP + """
    <g id="potion" transform="translate(400 320)" data-clip="GotItemBoxMC"/></g>
</svg>
"""

CARDS_STATE = [
    "--set", "ask/headingText=Delete Knight", "--set", "ask/mainText=Are you sure you want to delete Sir Dudley? "
             "He will be gone for ever.",
    "--goto", "yes/icon=yes", "--set", "yes/txt=YES", "--goto", "no/icon=no", "--set", "no/txt=NO",
    "--set", "luck/headingText=Fishing", "--set", "luck/subheadingText=Test your Luck. Roll a 4 or higher!",
    "--goto", "die=5", "--goto", "roll/icon=randomize", "--set", "roll/txt=ROLL",
    "--goto", "push/icon=randomize", "--set", "push/txt=LUCK (3)",
    "--goto", "follower/entouragePic=7", "--set", "follower/itemNameText=The Bard",
    "--set", "follower/itemFlavourText=He knows a song for every occasion, and several for none.",
    "--set", "follower/itemDescriptionText=Cheers you on in battle: +1 stamina every turn.",
    "--goto", "potion=2", "--goto", "potion/itemPic=3", "--set", "potion/itemNameText=Potion of Vigour",
    "--set", "potion/itemFlavourText=Tastes of strawberries and old boots.",
    "--set", "potion/itemDescriptionText=Restores 50 health in a duel. Used up when drunk.",
]

# The caption lines where they end up: gold at y 200, silver at y 300.
GIANT_PREVIEW = STAGE.format("""
  <g id="gold" transform="translate(0 200)" data-clip="GoldGiantTextMC"/>
  <g id="silver" transform="translate(0 300)" data-clip="SilverGiantTextMC"/>""")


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
        (["--scale", "1"] + TOWN_STATE + ["townWidgetsPreview"], "widgets-town.png"),
        (["--scale", "0.75"] + CARDS_STATE + ["cardsPreview"], "widgets-cards.png"),
        (["--scale", "0.75", "--set", "gold/txt=Tournament", "--set", "silver/txt=Complete!", "giantPreview"],
         "widgets-giant-text.png"),
        (["--scale", "1", "--cols", "5", "--bg", "6a7a5a", "--set", "damageText=250", "--set", "extraStringText=Ouch!",
          "--goto", "miniStars=3", "DamageSplatMC"], "DamageSplatMC.png"),
        (["--scale", "1", "--cols", "2", "--bg", "6a7a5a", "--set", "amtText=+50", "MiniTextMC"], "MiniTextMC.png"),
        (["--scale", "1", "--cols", "5", "--bg", "4a5a6a", "AchievementBoxMC"], "AchievementBoxMC.png"),
        (["--scale", "1", "--cols", "2", "ProTipBoxMC"], "ProTipBoxMC.png"),
        (["--scale", "1", "--child", "hungerBar/barGradient", "--cols", "4", "FoodSleepPanelMC"],
         "FoodSleepPanelMC-bar-colours.png"),
        (["--scale", "1.5", "DiceMC"], "DiceMC.png"),
    ]
    with tempfile.TemporaryDirectory() as t:
        clips = Path(t) / "clips"
        shutil.copytree(CLIPS, clips)
        (clips / "buttonsPreview.svg").write_text(BUTTONS_PREVIEW, encoding="utf-8")
        (clips / "townWidgetsPreview.svg").write_text(TOWN_PREVIEW, encoding="utf-8")
        (clips / "cardsPreview.svg").write_text(CARDS_PREVIEW, encoding="utf-8")
        (clips / "giantPreview.svg").write_text(GIANT_PREVIEW, encoding="utf-8")
        for argv, name in sheets:
            subprocess.run([str(args.contact_sheet), "--clips", str(clips)] + argv[:-1] + [argv[-1], str(args.out / name)],
                           check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
