// Taunts: the kind and its show, the target's resistance and what a taunt that takes does.
#include "BattleTestSupport.h"
#include "game/battle/TauntRules.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"

namespace gld {
namespace {

using testing::BattleTest;
using TauntRulesTest = BattleTest;

// show() draws the kind first, and only kind 2 takes a second draw, which chooses between two
// poses with their own sounds. The queue must be empty after each row, which catches an extra draw
// that a row forgot to use.
TEST_F(TauntRulesTest, KindsAndTheirShows) {
    struct Case {
        std::vector<int> draws;
        int kind;
        const char* pose;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {{1}, 1, "Taunt1", {"jestA_1"}},
        {{2, 1}, 2, "Taunt3", {"chicken"}},
        {{2, 2}, 2, "Taunt2", {"jestA_1", "kisses"}},
        {{3}, 3, "Taunt4", {"jestB_1"}},
    };
    for (const Case& c : cases) {
        for (int d : c.draws) draws({d});
        const auto s = TauntRules::show(*villain);
        EXPECT_EQ(drawsLeft(), 0u) << c.pose;
        EXPECT_EQ(s.kind, c.kind) << c.pose;
        EXPECT_EQ(s.pose.name, c.pose);
        EXPECT_EQ(s.sounds, c.sounds) << c.pose;
    }
    // The bracelet replaces the choice of kind. The single draw of 4 goes to the sound, giving
    // fart4, and the kind is 5 whatever is queued.
    equip(*villain, "battle", SpecialItems::BURRITO_BRACELET);
    draws({4});  // only the fart's sound is drawn
    const auto fart = TauntRules::show(*villain);
    EXPECT_EQ(fart.kind, 5);
    EXPECT_EQ(fart.sounds, std::vector<std::string>{"fart4"});
}

// The items pile up from line to line and aren't removed. 80 replaces 50, 100 replaces 80, and the
// Bard's 0 overrides them all, so the order of the rules in resistance() decides the result.
TEST_F(TauntRulesTest, ResistanceTheLaterRuleWins) {
    EXPECT_EQ(TauntRules::resistance(*villain, *hero, true), 50);
    equip(*villain, "entourage", Entourage::KITTEN);
    EXPECT_EQ(TauntRules::resistance(*villain, *hero, true), 80);
    equip(*villain, "battle", SpecialItems::BANNER_OF_COURAGE);
    EXPECT_EQ(TauntRules::resistance(*villain, *hero, true), 100);
    equip(*hero, "entourage", Entourage::BARD);
    EXPECT_EQ(TauntRules::resistance(*villain, *hero, true), 0);
    // The Bard helps only the player.
    equip(*villain, "entourage", Entourage::BARD);
    // The hero carries neither Kitten nor Banner, so his resistance is the plain 50, and the
    // opponent's Bard doesn't bring it down to 0.
    EXPECT_EQ(TauntRules::resistance(*hero, *villain, false), 50);
}

// A taunt takes when the draw is at least the resistance. With 50, a draw of 49 is ignored and 50
// takes. Even the banner's 100 lets a draw of 100 through, so it isn't complete protection.
TEST_F(TauntRulesTest, EffectsByDrawAndKind) {
    struct Case {
        const char* what;
        bool banner, bard;
        int draw, kind;
        bool ignored;
        const char* splat;
        // An attack and a delay exclude each other in these rows: a taunt that leads to an attack
        // has delay 0, and the others wait 250 or, if ignored, 500.
        int frame, attackPower, delay;
    };
    const Case cases[] = {
        {"49 of 50 is ignored", false, false, 49, 1, true, "Ignored", 1, 0, 500},
        {"50 takes: a quick attack", false, false, 50, 1, false, "Boom!", 9, 1, 0},
        {"the banner: 99 is ignored", true, false, 99, 3, true, "Ignored", 1, 0, 500},
        {"the banner: 100 takes", true, false, 100, 3, false, "Scared!", 9, 0, 250},
        {"the bard: 1 takes", false, true, 1, 2, false, "Enraged!", 9, 0, 250},
        {"the fart attacks", false, false, 100, 5, false, "Fart!", 11, 2, 0},
    };
    for (const Case& c : cases) {
        villain->battleInventory = Value::array();
        hero->entourageInventory = Value::array();
        if (c.banner) equip(*villain, "battle", SpecialItems::BANNER_OF_COURAGE);
        if (c.bard) equip(*hero, "entourage", Entourage::BARD);
        // Kinds 2 and 3 write an effect on the hero's list, so it is emptied before each row along
        // with the inventories.
        hero->effectsArray = Value::array();
        drawOf(1, 100, c.draw);
        const auto e = TauntRules::effect(*villain, *hero, true, c.kind);
        EXPECT_EQ(e.ignored, c.ignored) << c.what;
        EXPECT_EQ(e.splat, c.splat) << c.what;
        EXPECT_EQ(e.splatFrame, c.frame) << c.what;
        EXPECT_EQ(e.attackPower, c.attackPower) << c.what;
        EXPECT_EQ(e.endTurnDelay, c.delay) << c.what;
        EXPECT_EQ(e.bardTaunt, c.bard) << c.what;
    }
    // Enrage and Terrify fall on the target's own list for 3 turns.
    drawOf(1, 100, 100);
    const auto enraged = TauntRules::effect(*villain, *hero, true, 2);
    EXPECT_EQ(EffectsList::getEffectDuration(*hero, Effects::ENRAGED), 3);
    EXPECT_EQ(enraged.message, "Percival is enraged!\nAttack chance is halved");
    drawOf(1, 100, 100);
    const auto scared = TauntRules::effect(*hero, *villain, false, 3);
    EXPECT_EQ(EffectsList::getEffectDuration(*villain, Effects::TERRIFIED), 3);
    EXPECT_EQ(scared.message, "Mordred is terrified\nAttacks do half damage");
}

}  // namespace
}  // namespace gld
