#pragma once
#include <cstddef>

// The screen classes built into the game, each named once here: a screen lands by registering
// itself where it is defined (GLD_REGISTER_SCREEN) and adding its line to this list.
#define GLD_SCREEN_CLASSES(X) \
    X(SplashScreenMenu)       \
    X(MainMenu)               \
    X(LoadGameMenu)           \
    X(CreditsMenu)            \
    X(NameCharacterMenu)      \
    X(CreateCharacterMenu)    \
    X(IntroMenu)              \
    X(CharacterSheetMenu)     \
    X(QuestMenu)              \
    X(CongratulationsMenu)    \
    X(LevelUpMenu)            \
    X(NicknameMenu)           \
    X(UpgradeHorseMenu)       \
    X(DungeonPreviewMenu)     \
    X(EndGameMenu)            \
    X(OutroMenu)              \
    X(WinGameMenu)            \
    X(WeaponSmithMenu)        \
    X(ArmouryMenu)            \
    X(TavernMenu)             \
    X(AlchemistMenu)          \
    X(SurvivalistMenu)        \
    X(JoustMenu)              \
    X(MagicCupsMenu)          \
    X(TournamentMenu)         \
    X(CompeteMenu)            \
    X(KingGiftMenu)           \
    X(WinTournamentMenu)      \
    X(TownMenu)               \
    X(SleepMenu)              \
    X(AdventureMenu)          \
    X(CastleMenu)             \
    X(FishingMenu)            \
    X(ArcheryMenu)            \
    X(ArenaMenu)              \
    X(BattleIntroMenu)        \
    X(BossBattleMenu)

namespace gld {

// Naming the screens' registration flags keeps their object files in the link, so every one is
// registered before the display root asks for a screen.
struct ScreenClasses {
#define GLD_COUNT_SCREEN(Class) +1  // NOLINT(bugprone-macro-parentheses): a term of the sum below
    static constexpr std::size_t kCount = 0 GLD_SCREEN_CLASSES(GLD_COUNT_SCREEN);
#undef GLD_COUNT_SCREEN
    // How many of them registered; a missing one is traced.
    static std::size_t checkLinked();
};

}  // namespace gld
