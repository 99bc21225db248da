/*
 * Opens the food and sleep panel on the town screen and checks what it makes of the knight's
 * record and the game clock: heading, warnings, bars, money and tips. A test sets the knight and
 * the hour first, since the panel takes them in when it is drawn, and then reads the result from
 * content(). Drawing also writes back: it clears the hours passed, copies the clock to the knight
 * and notes the tips he has seen. A further show() therefore gives a different panel for the same
 * knight.
 */
#include "PanelsTestSupport.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/ProTips.h"
#include "game/core/snippets.h"
#include "game/widgets/ProTipBox.h"
#include "platform/display/Event.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld::panelstest {
namespace {

// Adds a recorder of tips to the panel fixture. The base set-up has to run first, because the
// listener hangs on the portal it brings up.
class FoodPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // Tips shown on the stage are noted by their text, frame, ticks and ring.
        portal->addEventListener(Event::ADDED, [this](Event& e) {
            // The listener hears of other objects added below the portal too, so whatever is not a
            // tip is passed over.
            auto* box = dynamic_cast<ProTipBox*>(e.target());
            if (!box) return;
            tips.push_back(box->proTipMain() + "|" + std::to_string(box->proFrame()) + "|" +
                           std::to_string(box->disappearAfter()) + "|" + std::to_string(box->xpos()) + "|" +
                           std::to_string(box->ypos()));
            // Holding the box keeps a replaced tip alive, so a test can still see that it has lost
            // its parent.
            tipBoxes.push_back(std::static_pointer_cast<ProTipBox>(box->self()));
        });
    }
    std::shared_ptr<FoodSleepPanel> show() {
        town->showFoodSleepPanel();
        return town->foodSleepPanel;
    }
    // Index 1 is the second slot, after the squire's, and the limit of 2 lets it count as
    // equipped. The knight must already be the current one.
    void follow(int follower) {
        knight->maxEntourageEquippedSlots = 2;
        knight->entourageInventory.setAt(1, tomeOfKnowledge::getEntourageItemInfo(follower, 1));
    }
    int particleSystems() const {
        int n = 0;
        for (const auto& c : GlobalVars::TopPDparticleLayer->children())
            n += std::dynamic_pointer_cast<PDParticleSystem>(c) ? 1 : 0;
        return n;
    }
    std::vector<std::string> tips;
    std::vector<std::shared_ptr<ProTipBox>> tipBoxes;
};

TEST_F(FoodPanelTest, TheHeadingTellsTheHoursPassedTheTimeAndTheAdvice) {
    struct Case {
        int hoursPassed, hour;
        double fatigue, hunger;
        int follower;  // 0: none beyond the squire
        const char* heading;
    };
    // A heading is built from the hours, the time of day and a piece of advice. No hours give no
    // opening words, one gives "An hour passes." and more are counted. Low fatigue replaces the
    // remark on the shops, low hunger comes before low fatigue, and the gladiator's line replaces
    // the whole heading.
    const Case cases[] = {
        {3, 14, 10, 10, 0, "3 hours pass. It is early afternoon."},
        {0, 20, 10, 10, 0, "It is dinnertime. Shops close soon."},
        {1, 7, 10, 10, 0, "An hour passes. It is sunrise. Battles are open!"},
        {0, 18, 10, 10, 0, "It is sunset. Battles are closed."},
        {0, 21, 10, 10, 0, "It is evening. Shops have closed."},
        {2, 23, 10, 10, 0, "2 hours pass. It is suppertime. Tavern closes soon."},
        {0, 20, 1.5, 10, 0, "It is dinnertime. Find a place to sleep!"},
        {0, 20, 1.5, 3.9, 0, "It is dinnertime. You must eat!"},
        {0, 12, 10, 10, Entourage::GLADIATOR, "You only see darkness."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // A new knight for each case keeps the follower and the settled hours of the case before
        // out of this one.
        knight = CharacterObject::create(true, "Percival", 1, false);
        GlobalVars::myCharacterObject = knight;
        if (c.follower) follow(c.follower);
        knight->hoursPassed = c.hoursPassed;
        knight->currentFatigue = c.fatigue;
        knight->currentHunger = c.hunger;
        tomeOfTime::currentHour = c.hour;
        tomeOfTime::currentDay = 4;
        auto panel = show();
        ASSERT_TRUE(panel && panel->drawn());
        EXPECT_EQ(panel->content().heading, c.heading);
        // Drawing settles the hours on the record.
        EXPECT_EQ(knight->hoursPassed, 0);
        EXPECT_EQ(knight->currentHour, c.hour);
        EXPECT_EQ(knight->currentDay, 4);
    }
    // A second panel of the same visit has no hours to tell.
    knight = CharacterObject::create(true, "Percival", 1, false);
    GlobalVars::myCharacterObject = knight;
    knight->hoursPassed = 3;
    tomeOfTime::currentHour = 14;
    // This first panel uses up the three hours, so the next heading lacks the "3 hours pass." seen
    // in the first case at the same hour.
    show();
    EXPECT_EQ(show()->content().heading, "It is early afternoon.");
}

TEST_F(FoodPanelTest, ATiredAndHungryKnightIsWarnedTwiceAndShownOnlyTheHungerTip) {
    tomeOfTime::currentHour = 10;
    knight->currentFatigue = 1.5;
    knight->currentHunger = 3.9;
    auto panel = show();
    const auto& c = panel->content();
    EXPECT_TRUE(played("restB_2"));
    EXPECT_TRUE(played("taunt"));
    EXPECT_TRUE(c.hungerRed);
    EXPECT_TRUE(c.fatigueRed);
    EXPECT_EQ(c.hungerWarningFrame, 2);
    EXPECT_EQ(c.fatigueWarningFrame, 2);
    EXPECT_EQ(c.hungerBarFrame, 11);
    EXPECT_EQ(c.fatigueBarFrame, 11);
    EXPECT_EQ(c.hungerBarWidth, 60);  // 3.9 counts as 3 of 10
    EXPECT_EQ(c.fatigueBarWidth, 20);
    EXPECT_EQ(particleSystems(), 2);
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0],
              "You seem very weary from battle, sire. I think you should hire a room at the Tavern and get some "
              "sleep.|1|999|1000|800");
    EXPECT_EQ(tips[1],
              "You've not eaten in some time! Head to the Tavern for a nice meal or try and catch a fish by tapping "
              "'Adventure'.|1|999|1000|800");
    ASSERT_TRUE(town->proTipBox);
    // The screen keeps the later tip only. Cutting the note at its first bar gives back the bare
    // text, which works while the text itself has no bar in it.
    EXPECT_EQ(town->proTipBox->proTipMain(), tips[1].substr(0, tips[1].find('|')));
    ASSERT_TRUE(town->parent());
    ASSERT_EQ(tipBoxes.size(), 2u);
    EXPECT_EQ(tipBoxes[0]->parent(), nullptr);  // the first tip made way for the second
    EXPECT_TRUE(snippets::check_array(knight->proTips, Value(ProTips::YOU_ARE_HUNGRY)));
    EXPECT_TRUE(snippets::check_array(knight->proTips, Value(ProTips::YOU_ARE_TIRED)));

    // Seen once, the tips stay away; the warnings do not.
    tips.clear();
    // played() looks at the sounds playing now, so the first panel's taunt is stopped or it would
    // pass for the second's.
    sounds->stopSound("taunt");
    show();
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(played("taunt"));
}

TEST_F(FoodPanelTest, AWellKnightSeesPlainWordsFullBarsAndHisMoneyWithCommas) {
    tomeOfTime::currentHour = 10;
    knight->gold = 999;
    knight->stars = 1234567;
    auto panel = show();
    const auto& c = panel->content();
    EXPECT_EQ(c.goldText, "999 gold");
    EXPECT_EQ(c.starsText, "1,234,567 stars");
    EXPECT_EQ(c.hungerText, knight->changeHunger(0));
    EXPECT_EQ(c.fatigueText, knight->changeFatigue(0));
    EXPECT_FALSE(c.hungerRed || c.fatigueRed);
    EXPECT_EQ(c.hungerWarningFrame, 1);
    EXPECT_EQ(c.hungerBarFrame, 6);
    EXPECT_EQ(c.fatigueBarFrame, 2);
    EXPECT_EQ(c.hungerBarWidth, 200);
    EXPECT_FALSE(played("taunt") || played("restB_2"));
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(particleSystems(), 0);

    // The wizard keeps him under a spell and doubles his fatigue.
    follow(Entourage::WIZARD);
    const std::string fatigueWord = knight->changeFatigue(0);
    EXPECT_EQ(show()->content().hungerText, "Under a Spell");
    EXPECT_EQ(town->foodSleepPanel
                  ? std::dynamic_pointer_cast<FoodSleepPanel>(town->foodSleepPanel)->content().fatigueText
                  : std::string(),
              fatigueWord + "(x2)");

    struct Bar {
        double value, maximum, width;
    };
    // Value and maximum are both cut to whole numbers before the division, and the result is held
    // between 0 and 200. So 3.9 of 10 is 3/10 of 200, or 60, and 7 of 9.9 is 7/9 of 200, or 155.56
    // to two places. With a maximum of 0, a value above 0 fills the bar and 0 leaves it empty.
    for (const Bar& b : {Bar{3.9, 10, 60}, Bar{10, 10, 200}, Bar{0.9, 10, 0}, Bar{15, 10, 200}, Bar{5, 0, 200},
                         Bar{0, 0, 0}, Bar{-2, 10, 0}, Bar{7, 9.9, 155.56}}) {
        EXPECT_NEAR(FoodSleepPanel::barWidth(b.value, b.maximum), b.width, 1e-9) << b.value << "/" << b.maximum;
    }
}

TEST_F(FoodPanelTest, EachPanelDrawsUnderAKeyOfItsOwnAndClosingFreesIt) {
    auto first = show();
    ASSERT_TRUE(first->foodSleepPanelImage());
    EXPECT_EQ(first->pool(), "townMenu");
    EXPECT_GE(first->fRandom(), 1);
    EXPECT_LE(first->fRandom(), 10000);
    // The key is copied because it is looked up again after the panel has closed. A panel whose
    // number is 42 draws under "foodSleepPanelImg42".
    const std::string firstKey = first->sequence();
    EXPECT_EQ(firstKey, "foodSleepPanelImg" + std::to_string(first->fRandom()));
    EXPECT_TRUE(TexturePack::getTexturePack("townMenu", firstKey));
    // Centred on x = 400, its registration point 22 units from the top.
    const auto& image = first->foodSleepPanelImage();
    EXPECT_EQ(image->x(), 400);
    EXPECT_EQ(image->y(), 22);
    const Rectangle r = image->getBounds(nullptr);
    EXPECT_NEAR(r.x + r.width / 2, 400, 0.5);

    knight->gold = 55;
    auto second = show();  // the service closes the first panel
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(TexturePack::getTexturePack("townMenu", firstKey));
    EXPECT_EQ(second->parent(), town.get());
    // The last child is drawn on top, so the new panel lies over the rest of the town screen.
    EXPECT_EQ(town->getChildIndex(second.get()), town->numChildren() - 1);
    EXPECT_TRUE(TexturePack::getTexturePack("townMenu", second->sequence()));
    EXPECT_EQ(second->content().goldText, "55 gold");

    // A panel that goes with its screen's children frees its key too.
    const std::string secondKey = second->sequence();
    // The true asks for disposal along with the removal, and here that alone must free the key,
    // without the screen's service closing the panel.
    second->removeFromParent(true);
    EXPECT_FALSE(TexturePack::getTexturePack("townMenu", secondKey));
}

}  // namespace
}  // namespace gld::panelstest
