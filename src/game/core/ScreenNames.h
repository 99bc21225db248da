/*
 * Gives screen names as compile-time text, so code can compare the current screen with a constant
 * without including that screen's class. Each name stands twice, once as its own constant and once
 * in a table that serves the membership test, and the two must be kept in step by hand. The views
 * point at string literals, so they stay valid for the whole run and may be stored freely.
 */
#pragma once
#include <array>
#include <string_view>

namespace gld {

// The name of every screen, each equal to its screen's class name. They stand here, below the
// screens, so that the rules, the toolkit and the shell name screens without a literal of their
// own; the screens' registry (menu/MenuName) takes them over.
struct ScreenNames {
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    static constexpr std::string_view LOADGAME_MENU = "LoadGameMenu";
    static constexpr std::string_view CREDITS_MENU = "CreditsMenu";
    static constexpr std::string_view NAME_CHARACTER_MENU = "NameCharacterMenu";
    static constexpr std::string_view CREATE_CHARACTER_MENU = "CreateCharacterMenu";
    static constexpr std::string_view INTRO_MENU = "IntroMenu";
    static constexpr std::string_view CONGRATULATIONS_MENU = "CongratulationsMenu";
    static constexpr std::string_view LEVELUP_MENU = "LevelUpMenu";
    static constexpr std::string_view UPGRADE_HORSE_MENU = "UpgradeHorseMenu";
    static constexpr std::string_view NICKNAME_MENU = "NicknameMenu";
    static constexpr std::string_view TOWN_MENU = "TownMenu";
    // It stands in kAll all the same, so isScreenName("ShopMenu") is true: a known name is not
    // proof that the screen can be opened.
    static constexpr std::string_view SHOP_MENU = "ShopMenu";  // the shops' base class, never opened
    static constexpr std::string_view ADVENTURE_MENU = "AdventureMenu";
    static constexpr std::string_view COMPETE_MENU = "CompeteMenu";
    static constexpr std::string_view TOURNAMENT_MENU = "TournamentMenu";
    static constexpr std::string_view WIN_TOURNAMENT_MENU = "WinTournamentMenu";
    static constexpr std::string_view WEAPONSMITH_MENU = "WeaponSmithMenu";
    static constexpr std::string_view ARMOURY_MENU = "ArmouryMenu";
    static constexpr std::string_view ALCHEMIST_MENU = "AlchemistMenu";
    static constexpr std::string_view SURVIVALIST_MENU = "SurvivalistMenu";
    static constexpr std::string_view TAVERN_MENU = "TavernMenu";
    static constexpr std::string_view CHARACTER_SHEET_MENU = "CharacterSheetMenu";
    static constexpr std::string_view JOUST_MENU = "JoustMenu";
    // Main::catchError compares the current menu's name with this one and asks for a new turn only
    // on a match, so the text must stay equal to what that screen reports.
    static constexpr std::string_view ARENA_MENU = "ArenaMenu";
    static constexpr std::string_view BATTLE_INTRO_MENU = "BattleIntroMenu";
    static constexpr std::string_view BOSS_BATTLE_MENU = "BossBattleMenu";
    static constexpr std::string_view ARCHERY_MENU = "ArcheryMenu";
    static constexpr std::string_view END_GAME_MENU = "EndGameMenu";
    static constexpr std::string_view QUEST_MENU = "QuestMenu";
    static constexpr std::string_view SLEEP_MENU = "SleepMenu";
    static constexpr std::string_view FISHING_MENU = "FishingMenu";
    static constexpr std::string_view CASTLE_MENU = "CastleMenu";
    static constexpr std::string_view SPLASH_SCREEN_MENU = "SplashScreenMenu";
    static constexpr std::string_view KING_GIFT_MENU = "KingGiftMenu";
    static constexpr std::string_view WIN_GAME_MENU = "WinGameMenu";
    static constexpr std::string_view OUTRO_MENU = "OutroMenu";
    static constexpr std::string_view DUNGEON_PREVIEW_MENU = "DungeonPreviewMenu";
    // A name added here must join kAll too, with the array's size raised from 38 to 39. An entry
    // beyond the size fails to compile, but a size beyond the entries compiles and leaves an empty
    // view at the end, which would make isScreenName accept empty text.
    static constexpr std::string_view MAGIC_CUPS_MENU = "MagicCupsMenu";

    // Every name above, in table order.
    // clang-format off
    static constexpr std::array<std::string_view, 38> kAll{
        MAIN_MENU,         LOADGAME_MENU,        CREDITS_MENU,        NAME_CHARACTER_MENU, CREATE_CHARACTER_MENU,
        INTRO_MENU,        CONGRATULATIONS_MENU, LEVELUP_MENU,        UPGRADE_HORSE_MENU,  NICKNAME_MENU,
        TOWN_MENU,         SHOP_MENU,            ADVENTURE_MENU,      COMPETE_MENU,        TOURNAMENT_MENU,
        WIN_TOURNAMENT_MENU, WEAPONSMITH_MENU,   ARMOURY_MENU,        ALCHEMIST_MENU,      SURVIVALIST_MENU,
        TAVERN_MENU,       CHARACTER_SHEET_MENU, JOUST_MENU,          ARENA_MENU,          BATTLE_INTRO_MENU,
        BOSS_BATTLE_MENU,  ARCHERY_MENU,         END_GAME_MENU,       QUEST_MENU,          SLEEP_MENU,
        FISHING_MENU,      CASTLE_MENU,          SPLASH_SCREEN_MENU,  KING_GIFT_MENU,      WIN_GAME_MENU,
        OUTRO_MENU,        DUNGEON_PREVIEW_MENU, MAGIC_CUPS_MENU};
    // clang-format on

    // Whether a name is one of the above.
    static constexpr bool isScreenName(std::string_view name) {
        // Compares whole names with case: "ArenaMenu" is found, while "arenaMenu" or "Arena" runs
        // through the table without a match.
        for (std::string_view n : kAll)
            if (n == name) return true;
        return false;
    }
};

}  // namespace gld
