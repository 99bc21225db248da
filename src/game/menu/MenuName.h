#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

class BaseMenu;

// The name of every screen. A screen's name is the name of its class, and navigation is always by
// name: no screen constructs another. Screen classes register themselves by name, one line beside
// their definition (GLD_REGISTER_SCREEN); a screen that is not built is not registered, and a name
// that is not registered creates nothing.
struct MenuName {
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
    static constexpr std::string_view MAGIC_CUPS_MENU = "MagicCupsMenu";

    // Every name above, in table order.
    static const std::vector<std::string_view>& all();

    using Factory = std::function<std::shared_ptr<BaseMenu>()>;
    // Registers a screen class under its name; a second registration of a name is traced and
    // refused. Returns whether it was taken.
    static bool registerScreen(std::string_view name, Factory factory);
    // Takes a registration away (tests).
    static void unregisterScreen(std::string_view name);
    static bool isRegistered(std::string_view name);
    // The factory registered under a name; empty when there is none (tests stand in for screens).
    static Factory factory(std::string_view name);
    // A new screen of that class (it has made itself current unless it is the character sheet),
    // or null, with a trace naming it, when no class has that name.
    static std::shared_ptr<BaseMenu> create(std::string_view name);
};

}  // namespace gld

// Registers a screen class under its own name; write it once, beside the class's definition.
// The class's name must also be listed in the display root's ScreenClasses.cpp, so that the linker keeps it.
#define GLD_REGISTER_SCREEN(Class)                                                                    \
    namespace gld::screen_registration {                                                               \
    extern const bool Class##_registered;                                                              \
    const bool Class##_registered = ::gld::MenuName::registerScreen(#Class, [] {                       \
        return ::gld::BaseMenu::make<Class>();                                                         \
    });                                                                                                \
    }
