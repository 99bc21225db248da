/*
 * Checks the character sheet's static lookups, which need no stage or knight: where Return leads,
 * the captions of the settings and exit buttons, and the clip drawn for each page. Most checks run
 * through a table of inputs and expected texts. An unknown name yields an empty text, and the
 * tests hold the lookups to that.
 */
#include <gtest/gtest.h>

#include "game/charactersheet/CharacterSheetMenu.h"

namespace gld {
namespace {

TEST(CharacterSheetMenuTest, ReturnLeadsOnOnlyForTheOpenersThatLeft) {
    struct Case {
        const char* opener;
        bool tournament;
        const char* next;
        const char* last;
    };
    // The tournament flag changes the way for QuestMenu. An empty next, as for TownMenu, means
    // that there is no further menu to lead on to. KingGiftMenu is the one row that names
    // CompeteMenu as the last menu.
    const Case cases[] = {
        {"QuestMenu", false, "AdventureMenu", "CharacterSheetMenu"},
        {"QuestMenu", true, "TournamentMenu", "CharacterSheetMenu"},
        {"MagicCupsMenu", false, "TavernMenu", "CharacterSheetMenu"},
        {"AlchemistMenu", true, "TownMenu", "CharacterSheetMenu"},
        {"KingGiftMenu", false, "TournamentMenu", "CompeteMenu"},
        {"TownMenu", true, "", ""},
        {"MainMenu", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto way = CharacterSheetMenu::returnWay(c.opener, c.tournament);
        EXPECT_EQ(way.next, c.next) << c.opener << " " << c.tournament;
        EXPECT_EQ(way.last, c.last) << c.opener << " " << c.tournament;
    }
}

TEST(CharacterSheetMenuTest, SettingCaptionsFollowTheValue) {
    EXPECT_EQ(CharacterSheetMenu::settingCaption("buttonSound", true), "Sound On");
    EXPECT_EQ(CharacterSheetMenu::settingCaption("buttonWeatherFX", false), "Weather FX Off");
    EXPECT_EQ(CharacterSheetMenu::settingCaption("buttonDynamicBattleMenu", false), "Static Buttons");
    EXPECT_EQ(CharacterSheetMenu::settingCaption("buttonNothing", true), "");
}

// The second argument counts only when the first is true; otherwise the button reads Back either
// way.
TEST(CharacterSheetMenuTest, TheExitReadsAsTheGameItEnds) {
    EXPECT_EQ(CharacterSheetMenu::exitCaption(false, false), "Back");
    EXPECT_EQ(CharacterSheetMenu::exitCaption(false, true), "Back");
    EXPECT_EQ(CharacterSheetMenu::exitCaption(true, false), "Exit to Title");
    EXPECT_EQ(CharacterSheetMenu::exitCaption(true, true), "Quit (no save)");
}

TEST(CharacterSheetMenuTest, EveryPageHasItsClip) {
    // Page names are case-sensitive: Stats has a clip, stats has none. The battle and entourage
    // pages share one clip.
    const std::pair<const char*, const char*> pages[] = {
        {"Stats", "StatSheetImage"},
        {"equipmentInv", "EquipmentSheetImage"},
        {"battleInv", "BattleSheetImage"},
        {"entourageInv", "BattleSheetImage"},
        {"misc", "MiscSheetImage"},
        {"Settings", "SettingsSheetImage"},
        {"stats", ""},
        {"", ""},
    };
    for (const auto& [page, clip] : pages) EXPECT_EQ(CharacterSheetMenu::clipOfPage(page), clip) << page;
}

}  // namespace
}  // namespace gld
