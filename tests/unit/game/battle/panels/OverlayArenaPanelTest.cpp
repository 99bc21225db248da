/*
 * Tests the strip over the arena that shows two fighters' names, health, armour, level flags and
 * effect icons. The first group calls the panel's static rules with plain numbers and lists, so it
 * needs no screen. The second puts a real strip on the fixture's screen, edits the fighters'
 * records in place, calls an update and reads back what the strip shows. The last test checks that
 * calls arriving after disposal do no work.
 */
#include "game/battle/OverlayArenaPanel.h"

#include "DuelPanelsSupport.h"
#include "game/toolkit/TexturePack.h"
#include "platform/display/MovieClip.h"

namespace gld::duelpanelstest {
namespace {

using Bar = OverlayArenaPanel::Bar;

// Builds an effect row in the order the panel reads it: item number, effect id, turns left,
// amount. The three values after these are the same in each row, so no expectation here turns on
// them.
Value row(int item, const char* effect, int turns, int amount) {
    return Value::array(
        {Value(item), Value(effect), Value(turns), Value(amount), Value("Potion"), Value(false), Value(false)});
}

// The steps are ten percent wide and a limit belongs to the emptier frame: 81 of 100 is frame 0,
// exactly 80 is frame 1, exactly 70 is frame 2. Frame 9 needs zero or less, so a single point left
// still shows frame 8.
TEST(OverlayArenaPanelRules, ABarShowsTheFrameOfItsShareTheFullestAboveEightyPercent) {
    struct Case {
        int current, maximum, frame;
    };
    const Case cases[] = {
        {100, 100, 0}, {81, 100, 0}, {80, 100, 1},  {71, 100, 1},       {70, 100, 2},
        {51, 100, 3},  {50, 100, 4}, {11, 100, 7},  {10, 100, 8},       {1, 100, 8},
        {0, 100, 9},   {-4, 100, 9}, {120, 100, 0}, {80004, 100000, 1},  // 80.004 % rounds to 80.00 %
        {5, 0, 0},     {0, 0, 0},                                        // no maximum: no share, the first picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlayArenaPanel::barFrame(c.current, c.maximum), c.frame) << c.current << "/" << c.maximum;
}

// Each flag is judged from its own side: 2 for equal levels, 3 for the higher and 1 for the lower,
// so levels 7 and 3 give {3, 1}.
TEST(OverlayArenaPanelRules, TheFlagsCompareTheTwoLevels) {
    EXPECT_EQ(OverlayArenaPanel::levelFlagFrames(4, 4), (std::array<int, 2>{2, 2}));
    EXPECT_EQ(OverlayArenaPanel::levelFlagFrames(7, 3), (std::array<int, 2>{3, 1}));
    EXPECT_EQ(OverlayArenaPanel::levelFlagFrames(2, 9), (std::array<int, 2>{1, 3}));
}

TEST(OverlayArenaPanelRules, ASlotShowsTurnsLeftOnTheFirstBackgroundAndAnAmountOnTheSecond) {
    // Row 0 has turns left, so its slot shows "+3" and ignores the amount 10. Row 1 has none, so
    // its slot shows the amount, "25".
    const Value rows = Value::array(
        {row(301, "lucky", 3, 10), row(302, "currentHealth", 0, 25), row(0, "giant", 2, 1), row(303, "none", 1, 1)});
    const auto timed = OverlayArenaPanel::slotFor(rows, 0, false);
    ASSERT_TRUE(timed);
    EXPECT_EQ(timed->effectId, "lucky");
    EXPECT_EQ(timed->background, 1);
    EXPECT_EQ(timed->amount, "+3");
    const auto instant = OverlayArenaPanel::slotFor(rows, 1, true);
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->background, 2);
    EXPECT_EQ(instant->amount, "25");
    EXPECT_FALSE(OverlayArenaPanel::slotFor(rows, 2, false)) << "a row without an item number shows nothing";
    EXPECT_FALSE(OverlayArenaPanel::slotFor(rows, 3, true)) << "the opponent's side skips \"none\"";
    EXPECT_TRUE(OverlayArenaPanel::slotFor(rows, 3, false));
    // The list has four rows, so slot 4 is past its end and must yield nothing.
    EXPECT_FALSE(OverlayArenaPanel::slotFor(rows, 4, false));
    // Hostile lists: not a list, a row that is no list, a slot beyond the fifth.
    EXPECT_FALSE(OverlayArenaPanel::slotFor(Value("rows"), 0, false));
    EXPECT_FALSE(OverlayArenaPanel::slotFor(Value::array({Value(7)}), 0, false));
    // Row 5 exists and is well formed, so only the five-slot limit can reject it.
    Value six = Value::array();
    for (int i = 0; i < 6; ++i) six.push(row(300 + i, "lucky", 2, 1));
    EXPECT_FALSE(OverlayArenaPanel::slotFor(six, 5, false));
}

class OverlayArenaPanelTest : public DuelPanelsTest {
protected:
    std::shared_ptr<OverlayArenaPanel> showStrip() {
        auto strip = OverlayArenaPanel::create(knight, villain, screen);
        screen->addChild(strip);
        runTicks(1);
        return strip;
    }
};

TEST_F(OverlayArenaPanelTest, TheStripShowsBothKnightsTextsBarsAndFlagsAndKeepsNamesOnceDrawn) {
    knight->characterLevel = 5;
    villain->characterLevel = 3;
    auto strip = showStrip();
    ASSERT_TRUE(strip->built());
    EXPECT_DOUBLE_EQ(strip->y(), 498);
    EXPECT_EQ(strip->flagsShown(), (std::array<int, 2>{3, 1}));
    knight->getCurrentStats(false);
    const std::string health = std::to_string(knight->currentHealth) + "/" + std::to_string(knight->maxHealth);
    EXPECT_EQ(strip->textOf("heroHealth"), health);
    EXPECT_EQ(strip->barFrameShown(Bar::HeroHealth),
              OverlayArenaPanel::barFrame(knight->currentHealth, knight->maxHealth));

    // Integer division can land just under a quarter, so the expected frame is worked out from the
    // stored value, not written as a number.
    knight->currentHealth = knight->maxHealth / 4;
    // The record's name changes but the drawn text must not: the loop below still looks for
    // "Percival" after the update.
    knight->characterName = "Renamed";
    strip->updateOverlay();
    EXPECT_EQ(strip->barFrameShown(Bar::HeroHealth),
              OverlayArenaPanel::barFrame(knight->currentHealth, knight->maxHealth));
    bool nameKept = false;
    for (const auto& [child, text] : strip->panelTexts())
        if (child == "heroCharacterNameText") nameKept = text == "Percival";
    EXPECT_TRUE(nameKept);
    EXPECT_TRUE(strip->OverlayIcons) << "the icon picture is made even when no effect is active";
    EXPECT_TRUE(strip->iconShown(false) == std::vector<std::string>(5));
}

TEST_F(OverlayArenaPanelTest, AKnightWithoutArmourReadsNoArmourAndLosesHisBarForGood) {
    auto strip = showStrip();
    // Zeroes the seven pieces through member pointers. The test does not set maxArmour itself; it
    // has to reach 0 by way of the update that follows.
    for (std::int32_t CharacterObject::*piece :
         {&CharacterObject::breastplate, &CharacterObject::boot, &CharacterObject::gauntlet, &CharacterObject::helmet,
          &CharacterObject::shoulderguard, &CharacterObject::shield, &CharacterObject::cape})
        (*villain).*piece = 0;
    strip->updateOverlay();
    ASSERT_EQ(villain->maxArmour, 0) << "a knight stripped of every piece has no armour";
    EXPECT_EQ(strip->textOf("villainArmour"), "No armour");
    EXPECT_FALSE(strip->villainArmourBar);
    // The villain's loss must not cost the hero his bar, which may be missing only if he has no
    // armour either.
    EXPECT_TRUE(strip->heroArmourBar || knight->maxArmour == 0);
}

TEST_F(OverlayArenaPanelTest, EffectIconsFollowTheListsFiveAtMost) {
    auto strip = showStrip();
    Value six = Value::array();
    const char* ids[] = {"lucky", "enraged", "asleep", "giant", "shrink", "charge_up"};
    for (int i = 0; i < 6; ++i) six.push(row(300 + i, ids[i], 2, 1));
    knight->effectsArray = six;
    villain->effectsArray = Value::array({row(7, "terrified", 0, 4)});
    strip->updateIcons();
    EXPECT_EQ(strip->iconShown(false), (std::vector<std::string>{"lucky", "enraged", "asleep", "giant", "shrink"}));
    EXPECT_EQ(strip->iconShown(true)[0], "terrified");
    EXPECT_TRUE(strip->iconShown(true)[1].empty());
    // Keeps hold of the old picture, so that the checks below can tell it from the new one and see
    // that it has left its parent.
    const auto first = strip->OverlayIcons;
    strip->updateIcons();
    EXPECT_NE(strip->OverlayIcons, first) << "a fresh icon picture at every update";
    EXPECT_FALSE(first->parent());
}

TEST_F(OverlayArenaPanelTest, DisposalDeletesThePoolAndLeavesLaterUpdatesHarmless) {
    auto strip = showStrip();
    // The pool must exist before disposal, or its absence afterwards would prove nothing.
    ASSERT_TRUE(TexturePack::getTexturePack(OverlayArenaPanel::kPool, "overlayImage"));
    strip->killMe();
    EXPECT_FALSE(strip->parent());
    EXPECT_FALSE(TexturePack::getTexturePack(OverlayArenaPanel::kPool, "overlayImage"));
    EXPECT_TRUE(strip->arenaScreen.expired());
    strip->updateOverlay();  // a fighter's late hit finds the strip gone
    // Neither the late update nor a second disposal may bring the icon picture back.
    strip->killMe();
    EXPECT_FALSE(strip->OverlayIcons);
}

}  // namespace
}  // namespace gld::duelpanelstest
