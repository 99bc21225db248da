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

}  // namespace
}  // namespace gld
