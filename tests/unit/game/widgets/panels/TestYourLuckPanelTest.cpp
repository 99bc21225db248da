#include <cmath>
#include <numbers>
#include <set>

#include "PanelsTestSupport.h"
#include "game/tomes/Achievements.h"
#include "game/toolkit/DuzarButton.h"

namespace gld::panelstest {
namespace {

constexpr double kFrameMs = 1000.0 / 60;
constexpr double kDegree = std::numbers::pi / 180;

class LuckPanelTest : public PanelsTest {
protected:
    std::shared_ptr<TestYourLuckPanel> open(const std::string& heading, int minRoll) {
        town->testYourLuck(heading, minRoll);
        return std::dynamic_pointer_cast<TestYourLuckPanel>(town->testYourLuckPanel);
    }
    // Frames run until the die has popped in and the buttons are up.
    static int untilRolling(const TestYourLuckPanel& panel) {
        int frames = 0;
        while (panel.phase() != TestYourLuckPanel::Phase::Rolling && frames < 500) {
            step();
            ++frames;
        }
        return frames;
    }
    void clearSounds() {
        sounds->stopSound("viola");
        sounds->stopSound("harpsichord");
    }
};

TEST_F(LuckPanelTest, TheDiePopsInThenTurnsAndChangesFaceOnTheTenthFrameAndEveryFifth) {
    knight->luck = 2;
    auto panel = open("Steal the purse", 5);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(town->testingLuck);
    EXPECT_EQ(panel->parent(), town.get());
    EXPECT_EQ(panel->subheadingString(), "Test your Luck. Roll a 5 or higher!");
    ASSERT_TRUE(panel->dice());
    EXPECT_EQ(panel->dice()->numFrames(), 6);
    EXPECT_EQ(panel->dice()->currentFrame(), 0);
    EXPECT_EQ(panel->dice()->scaleX(), 3);
    EXPECT_FALSE(panel->buttonRandomize());
    ASSERT_TRUE(panel->panelImage());
    EXPECT_EQ(panel->panelImage()->x(), 400);
    EXPECT_EQ(panel->panelImage()->y(), 300);

    // 60 ticks of scaling at two ticks a frame; the tween completes on the 61st.
    EXPECT_EQ(untilRolling(*panel), 31);
    EXPECT_EQ(panel->dice()->scaleX(), 1);
    ASSERT_TRUE(panel->buttonInvisible() && panel->buttonRandomize() && panel->buttonFeelingLucky());
    EXPECT_EQ(panel->buttonInvisible()->name(), "invisibleButton");
    EXPECT_EQ(panel->buttonInvisible()->button_name(), "randomize");
    EXPECT_EQ(panel->buttonInvisible()->type(), DuzarButton::INVISIBLE);
    EXPECT_EQ(panel->buttonRandomize()->name(), "randomize");
    EXPECT_EQ(panel->buttonRandomize()->buttonText(), "Roll");
    EXPECT_EQ(panel->buttonRandomize()->x(), 340);
    EXPECT_EQ(panel->buttonRandomize()->y(), 460);
    EXPECT_EQ(panel->buttonFeelingLucky()->name(), "pushLuck");
    EXPECT_EQ(panel->buttonFeelingLucky()->buttonText(), "Luck (2)");
    EXPECT_EQ(panel->buttonFeelingLucky()->x(), 460);
    EXPECT_EQ(panel->buttonFeelingLucky()->buttonMovieClip()->alpha(), 1);
    // The invisible button lies over the die.
    const Rectangle die = panel->dice()->getBounds(nullptr);
    const Rectangle hit = panel->buttonInvisible()->getBounds(nullptr);
    EXPECT_NEAR(hit.x + hit.width / 2, die.x + die.width / 2, 1);
    EXPECT_NEAR(hit.y + hit.height / 2, die.y + die.height / 2, 1);

    step(9);
    EXPECT_EQ(panel->nextRollIn(), 1);
    EXPECT_EQ(panel->playerRoll(), 1);
    EXPECT_NEAR(panel->dice()->rotation(), 45 * kDegree, 1e-9);
    step();
    EXPECT_EQ(panel->nextRollIn(), 5);
    EXPECT_EQ(panel->dice()->currentFrame(), panel->playerRoll() - 1);

    // Every face comes up, each shown on the frame of its number minus one.
    std::set<int> faces;
    for (int i = 0; i < 600; ++i) {
        step();
        ASSERT_GE(panel->playerRoll(), 1);
        ASSERT_LE(panel->playerRoll(), 6);
        ASSERT_EQ(panel->dice()->currentFrame(), panel->playerRoll() - 1);
        faces.insert(panel->playerRoll());
    }
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_EQ(panel->phase(), TestYourLuckPanel::Phase::Rolling);
}

// The die stopped before its first change shows 1; luck spent lowers the number needed.
TEST_F(LuckPanelTest, AStopDecidesOnTheFaceShownAndReportsOnce1000msLater) {
    struct Case {
        int minRoll;
        int luck;
        bool spendLuck;
        bool tapDie;
        bool success;
        int luckAfter;
    };
    const Case cases[] = {
        {5, 0, false, false, false, 0},
        {2, 1, true, true, true, 0},   // luck brings 2 down to 1
        {1, 2, true, false, true, 1},  // 1 stays 1, the point is spent all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minRoll);
        clearSounds();
        town->results.clear();
        knight->luck = c.luck;
        auto panel = open("Don't fall off the edge!", c.minRoll);
        untilRolling(*panel);
        if (c.spendLuck) tap(*panel->buttonFeelingLucky());
        auto die = panel->dice();
        const double stoppedAt = now() + kFrameMs;  // the release lands on the tap's second frame
        tap(c.tapDie ? *panel->buttonInvisible() : *panel->buttonRandomize());
        EXPECT_EQ(panel->phase(), TestYourLuckPanel::Phase::Stopped);
        EXPECT_EQ(panel->playerRoll(), 1);
        EXPECT_EQ(panel->success(), c.success);
        EXPECT_EQ(knight->luck, c.luckAfter);
        EXPECT_EQ(played("viola"), c.success);
        EXPECT_EQ(played("harpsichord"), !c.success);
        EXPECT_FALSE(panel->buttonRandomize() || panel->buttonInvisible() || panel->buttonFeelingLucky());
        const double turned = die->rotation();
        step(30);
        EXPECT_EQ(die->rotation(), turned);  // the die keeps its last face and angle
        EXPECT_EQ(die->currentFrame(), 0);

        while (town->results.empty() && now() < stoppedAt + 3000) step();
        ASSERT_EQ(town->results.size(), 1u);
        EXPECT_EQ(town->results[0].roll, 1);
        EXPECT_EQ(town->results[0].success, c.success);
        EXPECT_GE(town->results[0].atMs, stoppedAt + 1000 - 1e-6);
        EXPECT_LT(town->results[0].atMs, stoppedAt + 1000 + kFrameMs);
        EXPECT_EQ(die->scaleX(), 4);  // grown by then: 20 ticks of pause and 90 of growth
        EXPECT_FALSE(town->testingLuck);
        EXPECT_FALSE(town->testYourLuckPanel);
        EXPECT_TRUE(panel->closed());
        EXPECT_EQ(panel->parent(), nullptr);
        EXPECT_FALSE(TexturePack::getTexturePack(TestYourLuckPanel::kPool, TestYourLuckPanel::kDiceSequence));
        EXPECT_FALSE(stage->juggler().contains(die.get()));
        runFor(2000);
        EXPECT_EQ(town->results.size(), 1u);
    }
}

TEST_F(LuckPanelTest, LuckIsSpentOncePerRollAndTheLabelKeepsTheNumberItShowed) {
    EXPECT_EQ(TestYourLuckPanel::subheadingFor(6), "Test your Luck. Roll a 6!");
    EXPECT_EQ(TestYourLuckPanel::subheadingFor(3), "Test your Luck. Roll a 3 or higher!");

    knight->luck = 3;
    auto panel = open("Steal the purse", 6);
    EXPECT_EQ(panel->subheadingString(), "Test your Luck. Roll a 6!");
    untilRolling(*panel);
    auto luckButton = panel->buttonFeelingLucky();
    EXPECT_EQ(luckButton->buttonText(), "Luck (3)");
    auto oldPicture = panel->panelImage();
    tap(*luckButton);
    EXPECT_EQ(knight->luck, 2);
    EXPECT_EQ(panel->minRoll(), 5);
    EXPECT_EQ(panel->subheadingString(), "1 LUCK used! You now only need to roll a 5 or higher.");
    EXPECT_EQ(luckButton->buttonText(), "Luck (3)");
    EXPECT_EQ(luckButton->buttonMovieClip()->alpha(), 0.25);
    // The new picture lies where the old one did, beneath the die and the buttons.
    ASSERT_TRUE(panel->panelImage());
    EXPECT_NE(panel->panelImage(), oldPicture);
    EXPECT_EQ(oldPicture->parent(), nullptr);
    EXPECT_EQ(panel->getChildIndex(panel->panelImage().get()), 0);

    runFor(200);  // past the button's lock: the dimmed button is ignored, not locked
    tap(*luckButton);
    EXPECT_EQ(knight->luck, 2);
    EXPECT_EQ(panel->minRoll(), 5);
    panel->killMe(false);

    // A knight without luck finds the button dimmed from the start.
    knight->luck = 0;
    panel = open("Steal the purse", 4);
    untilRolling(*panel);
    EXPECT_EQ(panel->buttonFeelingLucky()->buttonText(), "Luck (0)");
    EXPECT_EQ(panel->buttonFeelingLucky()->buttonMovieClip()->alpha(), 0.25);
    tap(*panel->buttonFeelingLucky());
    EXPECT_EQ(panel->minRoll(), 4);
    EXPECT_EQ(panel->phase(), TestYourLuckPanel::Phase::Rolling);
}

TEST_F(LuckPanelTest, StreaksMoveOnAndEarnTheirAchievementsOnlyAtExactlyFiveAndTen) {
    struct Case {
        int lucky, unlucky, minRoll;  // stopped at once: 1 succeeds, 6 fails
        int luckyAfter, unluckyAfter;
        int earnedId;  // 0: none of the four
    };
    const Case cases[] = {
        {4, 3, 1, 5, 0, Achievements::LUCK_WINSTREAK_5.id()},
        {9, 0, 1, 10, 0, Achievements::LUCK_WINSTREAK_10.id()},
        {5, 0, 1, 6, 0, 0},
        {7, 4, 6, 0, 5, Achievements::LUCK_LOSING_STREAK_5.id()},
        {0, 9, 6, 0, 10, Achievements::LUCK_LOSING_STREAK_10.id()},
        {3, 10, 6, 0, 11, 0},
        {2147483647, 0, 1, 2147483647, 0, 0},  // a stored streak at the top stays there
        {0, 2147483647, 6, 0, 2147483647, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lucky) + "/" + std::to_string(c.unlucky));
        // The toast the case before earned would lie over the buttons.
        if (portal->achievementBox) portal->achievementBox->close();
        knight->achievementsEarnt = Value::array();
        knight->luckyStreak = c.lucky;
        knight->unluckyStreak = c.unlucky;
        auto panel = open("Cast your line", c.minRoll);
        untilRolling(*panel);
        tap(*panel->buttonRandomize());
        EXPECT_EQ(knight->luckyStreak, c.luckyAfter);
        EXPECT_EQ(knight->unluckyStreak, c.unluckyAfter);
        for (const auto& e : {Achievements::LUCK_WINSTREAK_5, Achievements::LUCK_WINSTREAK_10,
                              Achievements::LUCK_LOSING_STREAK_5, Achievements::LUCK_LOSING_STREAK_10}) {
            EXPECT_EQ(earned(e.id()), e.id() == c.earnedId) << e.name();
        }
        runFor(1100);
        EXPECT_TRUE(panel->closed());
    }
}

// Backing out (the shop's "Oops"), the screen's teardown and a second close report nothing; a
// close with a report before the stop reports the face shown as a failure.
TEST_F(LuckPanelTest, ClosesReportAtMostOnceAndOnlyWhenAsked) {
    auto panel = open("Steal the purse", 1);
    untilRolling(*panel);
    tap(*panel->buttonRandomize());
    runFor(500);
    town->forceTestYourLuckClose();
    EXPECT_FALSE(town->testingLuck);  // no luck test is open any more
    EXPECT_TRUE(panel->closed());
    EXPECT_FALSE(town->testYourLuckPanel);
    EXPECT_FALSE(TexturePack::getTexturePack(TestYourLuckPanel::kPool, TestYourLuckPanel::kPanelSequence));
    runFor(2000);
    EXPECT_TRUE(town->results.empty());

    panel = open("Cast your line", 3);
    untilRolling(*panel);
    step(23);
    const int shown = panel->playerRoll();
    panel->killMe(true);
    panel->killMe(true);
    ASSERT_EQ(town->results.size(), 1u);
    EXPECT_EQ(town->results[0].roll, shown);
    EXPECT_FALSE(town->results[0].success);
    EXPECT_FALSE(town->testingLuck);
    town->results.clear();

    // A screen torn down with a rolling panel on it takes the panel with it, silently.
    panel = open("Cast your line", 3);
    untilRolling(*panel);
    auto die = panel->dice();
    ASSERT_TRUE(stage->juggler().contains(die.get()));
    town->killMe();
    EXPECT_TRUE(panel->closed());
    EXPECT_FALSE(stage->juggler().contains(die.get()));
    EXPECT_FALSE(TexturePack::getTexturePack(TestYourLuckPanel::kPool, TestYourLuckPanel::kDiceSequence));
    runFor(2000);
    EXPECT_TRUE(town->results.empty());
}

}  // namespace
}  // namespace gld::panelstest
