#!/usr/bin/env python3
"""Writes the generated drawn clips into assets/clips/ (see docs/clips.md for the convention).

    tools/art/generate.py            write every clip
    tools/art/generate.py --check    write nothing; exit 1 naming every clip whose committed file
                                     differs from what the generators make now
    tools/art/generate.py --out DIR  write into DIR instead

The clips: the five buttons, the icon sets they show (roundIcons, battleIcons, entourageIcons,
joustingIcons), the launch background and the grey title logo, and the overlay widgets' cards,
panels and floating texts (artkit/widgets.py, artkit/floaters.py). The button names (one
pictogram frame each) are read from src/game/core/ButtonName.h, in their order of declaration,
so a name added there without a pictogram stops the generator.

Standard library only; the output is the same on every run.
"""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(HERE))

from artkit import archery, arena, arenas, buttons, career, clipfiles, credits, duelpanels, eagle, editor, floaters, iconsets, intro, joustcups, lake, loadgame, logo, naming, scenery, sheets, shops, splash, title, tourney, town, townscapes, weather, widgets  # noqa: E402

BUTTON_NAMES_HEADER = ROOT / "src" / "game" / "core" / "ButtonName.h"


def button_names(header=BUTTON_NAMES_HEADER):
    try:
        source = header.read_text(encoding="utf-8")
    except OSError as e:
        raise SystemExit(f"generate: cannot read the button names from {header}: {e}")
    names = re.findall(r'static\s+constexpr\s+std::string_view\s+[A-Z0-9_]+\s*=\s*"([^"]+)"\s*;', source)
    if not names:
        raise SystemExit(f"generate: {header} declares no button names")
    if len(set(names)) != len(names):
        raise SystemExit(f"generate: {header} declares a button name twice")
    return names


def clips():
    names = button_names()
    return {
        "roundIcons": iconsets.round_icons(names),
        "battleIcons": iconsets.battle_icons(),
        "entourageIcons": iconsets.entourage_icons(),
        "joustingIcons": iconsets.jousting_icons(),
        "buttonRound": buttons.button_round(),
        "buttonRectangle": buttons.button_rectangle(),
        "buttonSquare": buttons.button_square(),
        "buttonInvis": buttons.button_invis(),
        "buttonInventory": buttons.button_inventory(),
        "LaunchBackgroundImage": scenery.launch_background(),
        "WeatherSheetMC": weather.weather_sheet(),
        "GldmGreyLogo": logo.grey_logo(),
        "AchievementBoxMC": widgets.achievement_box(),
        "StarburstMC": widgets.starburst(),
        "DecisionBoxMC": widgets.decision_box(),
        "GotItemBoxMC": widgets.got_item_box(),
        "TestYourLuckMC": widgets.test_your_luck(),
        "DiceMC": widgets.dice(),
        "ProTipBoxMC": widgets.pro_tip_box(),
        "ProTipCircle": widgets.pro_tip_circle(),
        "FoodSleepPanelMC": widgets.food_sleep_panel(),
        "DamageSplatMC": floaters.damage_splat(),
        "MiniTextMC": floaters.mini_text(),
        "GoldGiantTextMC": floaters.giant_text("GoldGiantTextMC"),
        "SilverGiantTextMC": floaters.giant_text("SilverGiantTextMC"),
        "SplashScreenMC": splash.background(),
        "Creator_CreditMC": splash.credit_line(),
        "SplashScreenClouds1MC": splash.clouds1(),
        "SplashScreenClouds2MC": splash.clouds2(),
        "RainbowMC": splash.rainbow(),
        "EagleMC": eagle.eagle(),
        "EagleWeirdMC": eagle.eagle(weird=True),
        "MainMenuImage": title.field(),
        "TitleCastleIsolatedMC": title.castles(),
        "TitleZuvuzesMC": title.zuvuzes(),
        "LogoGaldimereMC": title.logo_clip(),
        "ButtonFacebookMC": title.horn_icon(),
        "ButtonTwitterMC": title.dove_icon(),
        "LoadGameMenuImage": loadgame.hall(),
        "LoadGameMenuHeader": loadgame.header(),
        "LoadCharacterPanelMC": loadgame.panel(),
        "CreditsSheetBGImage": credits.night(),
        "CreditsSheetImage": credits.sheet(),
        "NameCharacterImage": naming.background(),
        "CreateCharacterImage": editor.tent(),
        "ShopImage": editor.shop(),
        "IntroImage": intro.intro_image(),
        **{name: editor.palette(colours) for name, colours in editor.PALETTES.items()},
        "StatSheetImage": sheets.stat_sheet(),
        "EquipmentSheetImage": sheets.equipment_sheet(),
        "MiscSheetImage": sheets.misc_sheet(),
        "BattleSheetImage": sheets.battle_sheet(),
        "SettingsSheetImage": sheets.settings_sheet(),
        "TrashCanMC": sheets.trash_can(),
        "InvItemInfoMC": sheets.inv_item_info(),
        "AssignFollowersMC": sheets.assign_followers(),
        "CongratulationsImageA": career.congratulations_background(),
        "CongratulationsImageB": career.congratulations_starburst(),
        "LogoGaldimereBigMC": career.big_logo(),
        "CongratulationsTextMC": career.congratulations_text(),
        "RewardMC": career.reward_mc(),
        "LevelUpImage": career.level_up_image(),
        "NicknameImage": career.nickname_image(),
        "UpgradeHorseImage": career.upgrade_horse_image(),
        "DungeonPreviewImageBMC": career.dungeon_preview_heading(),
        "EndGameImage": career.end_game_image(),
        "ThouArtDeadMC": career.thou_art_dead(),
        "OutroImage": career.outro_image(),
        "CastleTopFrontMC": career.castle_top_front(),
        "WinGameMC": career.win_game(),
        "EntourageItemMC": town.entourage_item(),
        "ShopKeeperImage": shops.shop_keeper(),
        "GoldCounterImage": shops.gold_counter(),
        "SpeechBubbleImage": shops.speech_bubble(),
        "FoodBanquetMC": shops.food_banquet(),
        "JoustingItemMC": iconsets.jousting_icons(),
        "PressCircleMC": joustcups.press_circle(),
        "PressCircleSelectorMC": joustcups.press_circle_selector(),
        "JoustFlagMC": joustcups.joust_flag(),
        "CupMC": joustcups.cup(),
        "WoodenPanelMC": joustcups.wooden_panel(),
        "FishingBackgroundImage": lake.fishing_background(),
        "FishingForegroundImage": lake.fishing_foreground(),
        "WaterRipplesMC": lake.water_ripples(),
        "WaterDripsMC": lake.water_drips(),
        "FishMC": lake.fish_clip(),
        "FishingTextMC": lake.fishing_text(),
        "ArcheryImage": archery.archery_image(),
        "RockMC": archery.rock_texture(),
        "GrassMC": archery.grass_texture(),
        "GroundItemMC": archery.ground_items(),
        "AimCircleMC": archery.aim_circle(),
        "AppleIndicatorMC": archery.apple_indicator(),
        "OverlayArcheryPanelMC": archery.overlay_archery_panel(),
        "EndAdventureMC": tourney.end_adventure(),
        "CompeteSheetMC": tourney.compete_sheet(),
        "TournamentLockMC": tourney.tournament_lock(),
        "TournamentBannerMC": tourney.tournament_banner(),
        "KingGiftImage": tourney.king_gift(),
        "TournamentImage": tourney.tournament_image(),
        "TourneyTowerMC": tourney.tourney_tower(),
        "PreTournamentIntroMC": tourney.pre_tournament_intro(),
        "TournamentSheetMC": tourney.tournament_sheet(),
        "WinTournamentMC": tourney.win_tournament(),
        "TownImage": townscapes.town_image(),
        "QuestImage": townscapes.quest_image(),
        "NewDayMC": town.new_day(),
        "TownBigHeadingMC": town.town_big_heading(),
        "SleepImage": town.sleep_image(),
        "SleepImage2": town.sleep_image2(),
        "SleepingPicsMC": town.sleeping_pics(),
        "WakeTextMC": town.wake_text(),
        "CastleMC": town.castle_mc(),
        "CastleBGImage": town.castle_bg(),
        "FlareMC": town.flare(),
        "BulletMC": arena.bullet(),
        "BattleLustOverlayMC": arena.battle_lust_overlay(),
        "BattleLustTextMC": arena.battle_lust_text(),
        "MassiveAnvilMC": arena.massive_anvil(),
        "BattleLocationTextMC": arena.battle_location_text(),
        "OverlayArenaPanelMC": duelpanels.overlay_arena_panel(),
        **{name: duelpanels.bar(name) for name in duelpanels.BAR_KINDS},
        "OverlayIconsPanelMC": duelpanels.overlay_icons_panel(),
        "StarsBar": duelpanels.stars_bar(),
        "StarBig": duelpanels.star_big(),
        "EndBattleMC": duelpanels.end_battle(),
        "ColorBarMovie": duelpanels.color_bar_movie(),
        "ColorBarBG": duelpanels.color_bar_bg(),
        **{f"ArenaImage{n}": arenas.arena_image(n) for n in range(1, 9)},
        "DungeonPreviewImageMC": arenas.dungeon_preview(),
        "ArenaGrassLeft": arenas.arena_grass("left"),
        "ArenaGrassRight": arenas.arena_grass("right"),
        "GloomMC": arenas.gloom(),
        "DungeonTorchMC": arenas.torch(),
        "CaveTorchMC": arenas.torch(cave=True),
        "BattleIntroPanelMC": arenas.battle_intro_panel(),
        "InsultSpeechBubbleImage": arenas.insult_speech_bubble(),
        "BossBattleImage": arenas.boss_battle_image(),
        "BossBattlePanelMC": arenas.boss_battle_panel(),
        "BossDescriptionPanelMC": arenas.boss_description_panel(),
    }


def main():
    return clipfiles.main(__doc__, clips, "generate: out of date (run tools/art/generate.py)")


if __name__ == "__main__":
    sys.exit(main())
