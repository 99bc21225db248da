#include "ToastTestSupport.h"

#include <vector>

#include "game/core/SoundManager.h"
#include "game/tomes/Achievements.h"

namespace gld::toasttest {
namespace {

using AchievementBoxTest = ToastTest;

Value entry(int id, const std::string& title, const std::string& text = "Do a thing.") {
    Value e = Value::array();
    e.push(Value(id));
    e.push(Value(title));
    e.push(Value(text));
    return e;
}

std::vector<std::shared_ptr<AchievementBox>> toasts(const GamePortal& portal) {
    std::vector<std::shared_ptr<AchievementBox>> out;
    for (const auto& c : portal.children()) {
        if (auto b = std::dynamic_pointer_cast<AchievementBox>(c)) out.push_back(b);
    }
    return out;
}

// The n-th toast on screen: its place, its star and its exit, tick by tick.
TEST_F(AchievementBoxTest, EachPlaceInTheStackHasItsHeightStarAndExit) {
    struct Case {
        int n;
        double y;
        int creditTick;  // the fade-in completes
        int slideTick;   // first tick of the slide
        int closeTick;
    };
    const Case cases[] = {{0, 490, 171, 701, 761}, {1, 380, 201, 851, 911}, {2, 270, 231, 1001, 1061}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        portal->totalAchievementsOnScreen = c.n + 1;
        // Told of its close as the display root's toasts tell it.
        auto box = AchievementBox::create(entry(1, "Place " + std::to_string(c.n)), c.n,
                                          [this] { portal->killAchievement(); });
        portal->addChild(box);
        const int starsBefore = knight->stars;
        EXPECT_EQ(box->disappearAfter(), 700 + 150 * c.n);
        EXPECT_DOUBLE_EQ(box->x(), 400);
        EXPECT_DOUBLE_EQ(box->y(), c.y);
        EXPECT_EQ(box->opacity(), 0);
        ASSERT_TRUE(box->achievementBox());
        EXPECT_EQ(box->achievementBox()->numFrames(), 5);
        EXPECT_DOUBLE_EQ(box->achievementBox()->fps(), 2);
        EXPECT_EQ(bool(box->starburst()), c.n == 0);

        const int fadeStart = (c.creditTick - 1) - 30;  // the last transparent tick
        ticks(fadeStart);
        EXPECT_EQ(box->opacity(), 0);
        ticks(c.creditTick - 1 - fadeStart);
        EXPECT_DOUBLE_EQ(box->opacity(), 1);
        EXPECT_EQ(knight->stars, starsBefore);
        ticks(1);
        EXPECT_EQ(knight->stars, starsBefore + 1);
        EXPECT_EQ(knight->totalStarsEarnt, starsBefore + 1);

        ticks(c.slideTick - 1 - c.creditTick);
        EXPECT_DOUBLE_EQ(box->y(), c.y);
        ticks(1);
        EXPECT_GT(box->y(), c.y);
        ticks(c.closeTick - 1 - c.slideTick);
        EXPECT_DOUBLE_EQ(box->y(), 700);
        EXPECT_DOUBLE_EQ(box->opacity(), 1);  // it leaves fully opaque
        EXPECT_FALSE(box->closed());
        ticks(1);
        EXPECT_TRUE(box->closed());
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(portal->totalAchievementsOnScreen, c.n);
        EXPECT_EQ(knight->stars, starsBefore + 1);
    }
}

TEST_F(AchievementBoxTest, TheFirstToastOfABurstTurnsAStarburstPlaysAndBursts) {
    portal->doAchievement(entry(5, "Burst"));
    auto box = toasts(*portal).at(0);
    ASSERT_TRUE(box->starburst());
    EXPECT_DOUBLE_EQ(box->starburst()->x(), 30);
    EXPECT_EQ(box->content()->getChildIndex(box->starburst().get()), 0);  // behind the card
    ASSERT_TRUE(GlobalVars::gameSounds);
    EXPECT_TRUE(GlobalVars::gameSounds->soundIsPlaying("achievementGlock"));
    ASSERT_TRUE(GlobalVars::TopPDparticleLayer);
    auto burst = GlobalVars::TopPDparticleLayer->particle();
    ASSERT_TRUE(burst);
    EXPECT_DOUBLE_EQ(burst->emitterX(), box->x());
    EXPECT_DOUBLE_EQ(burst->emitterY(), box->y());

    // It turns a degree a display frame and fades out after 350 ticks.
    const double r0 = box->starburst()->rotation();
    frames(10);
    EXPECT_NEAR(box->starburst()->rotation() - r0, 10 * 3.14159265358979 / 180, 1e-9);
    ticks(350 - 20);
    EXPECT_DOUBLE_EQ(box->starburst()->alpha(), 1);
    ticks(61);
    EXPECT_DOUBLE_EQ(box->starburst()->alpha(), 0);

    // A second toast while the first is up has none of it.
    GlobalVars::gameSounds->stopSound("achievementGlock");
    portal->doAchievement(entry(6, "Quiet"));
    auto second = toasts(*portal).at(1);
    EXPECT_EQ(second->totalAchievementsOnScreen(), 1);
    EXPECT_FALSE(second->starburst());
    EXPECT_FALSE(GlobalVars::gameSounds->soundIsPlaying("achievementGlock"));
}

// The tenth achievement brings the one for ten achievements with it: two toasts, two stars.
TEST_F(AchievementBoxTest, TheTenthAchievementMakesTwoStackedToasts) {
    knight->totalAchievementsEarnt = 9;
    portal->doAchievement(entry(7, "Tenth"));
    auto boxes = toasts(*portal);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_DOUBLE_EQ(boxes[0]->y(), 490);
    EXPECT_DOUBLE_EQ(boxes[1]->y(), 380);
    EXPECT_EQ(boxes[1]->title(), "High Achiever");
    EXPECT_EQ(boxes[1]->disappearAfter(), boxes[0]->disappearAfter() + 150);
    EXPECT_EQ(portal->totalAchievementsOnScreen, 2);
    runFor(8000);
    EXPECT_EQ(knight->stars, 2);
    EXPECT_EQ(portal->totalAchievementsOnScreen, 0);
    EXPECT_TRUE(toasts(*portal).empty());
}

TEST_F(AchievementBoxTest, ATapClosesItOnceAndCreditsItsStarAtOnce) {
    portal->doAchievement(entry(8, "Tapped"));
    auto box = toasts(*portal).at(0);
    frames(2);
    ASSERT_EQ(box->opacity(), 0);  // still transparent, and tappable all the same
    EXPECT_EQ(box->tapName(), "AchievementBox");
    InputEvent e;
    e.kind = InputEvent::Kind::TouchBegan;
    e.x = 400;
    e.y = 490;
    stage->handleInput(e);
    frames();
    EXPECT_FALSE(box->closed());  // only a touch that ends on it
    e.kind = InputEvent::Kind::TouchEnded;
    stage->handleInput(e);
    frames();
    EXPECT_TRUE(box->closed());
    EXPECT_TRUE(box->isDisposed());
    EXPECT_EQ(knight->stars, 1);
    EXPECT_EQ(portal->totalAchievementsOnScreen, 0);

    // Nothing more: not a second close, not the slide it would have made, not its fade-in.
    portal->totalAchievementsOnScreen = 1;
    box->killMe();
    box->close();
    runFor(8000);
    EXPECT_EQ(portal->totalAchievementsOnScreen, 1);
    EXPECT_EQ(knight->stars, 1);
}

// The star belongs to the knight who earned it, whatever happens before the fade-in.
TEST_F(AchievementBoxTest, TheStarGoesToItsEarnerAndNoOtherKnight) {
    auto box = AchievementBox::create(entry(9, "Earner"), 0);
    portal->addChild(box);
    auto earner = knight;
    auto other = CharacterObject::create(true, "Bors");
    GlobalVars::myCharacterObject = other;
    frames();
    EXPECT_EQ(earner->stars, 1);  // credited when the knight changed, long before the fade-in
    runFor(8000);
    EXPECT_EQ(earner->stars, 1);
    EXPECT_EQ(other->stars, 0);

    // A knight whose record is gone gets nothing, and the toast runs its course.
    auto gone = CharacterObject::create(true, "Kay");
    GlobalVars::myCharacterObject = gone;
    auto box2 = AchievementBox::create(entry(10, "Orphan"), 0);
    portal->addChild(box2);
    GlobalVars::myCharacterObject = other;
    gone.reset();
    runFor(8000);
    EXPECT_TRUE(box2->closed());
    EXPECT_EQ(other->stars, 0);

    // No knight at all: shown, nothing credited.
    GlobalVars::myCharacterObject.reset();
    auto box3 = AchievementBox::create(entry(11, "Nobody"), 0);
    portal->addChild(box3);
    runFor(8000);
    EXPECT_TRUE(box3->closed());
}

TEST_F(AchievementBoxTest, ANewToastTakesThePlaceTheCountGives) {
    portal->doAchievement(entry(12, "Lower"));
    portal->doAchievement(entry(13, "Upper"));
    auto boxes = toasts(*portal);
    ASSERT_EQ(boxes.size(), 2u);
    boxes[0]->killMe();
    portal->doAchievement(entry(14, "Newest"));
    auto newest = toasts(*portal).back();
    EXPECT_EQ(newest->title(), "Newest");
    EXPECT_DOUBLE_EQ(newest->y(), 380);
}

TEST_F(AchievementBoxTest, AToastPictureIsDrawnOncePerTitleForTheRun) {
    auto first = AchievementBox::create(entry(15, "Same"), 0);
    auto pack = TexturePack::getTexturePack("AchievementBoxSame", "screenImage");
    ASSERT_TRUE(pack);
    first->killMe();
    EXPECT_EQ(TexturePack::getTexturePack("AchievementBoxSame", "screenImage"), pack);
    GlobalVars::myCharacterObject = CharacterObject::create(true, "Bors");
    auto again = AchievementBox::create(entry(15, "Same"), 0);
    EXPECT_EQ(TexturePack::getTexturePack("AchievementBoxSame", "screenImage"), pack);
    EXPECT_EQ(again->achievementBox()->getFrameTexture(0), pack->getTextures().at(0));
}

// The starburst leaves its pool only when no live toast shows it.
TEST_F(AchievementBoxTest, TheStarburstIsFreedWithTheLastToastShowingIt) {
    auto has = [] { return TexturePack::getTexturePack("AchievementBox", "starburst") != nullptr; };
    auto a = AchievementBox::create(entry(16, "A"), 0);
    auto b = AchievementBox::create(entry(17, "B"), 1);
    auto c = AchievementBox::create(entry(18, "C"), 0);  // a second burst while the first is up
    b->killMe();
    EXPECT_TRUE(has());
    a->killMe();
    EXPECT_TRUE(has());
    EXPECT_TRUE(c->starburst());
    c->killMe();
    EXPECT_FALSE(has());
    // A toast that goes with its parent releases its hold too.
    auto d = AchievementBox::create(entry(19, "D"), 0);
    EXPECT_TRUE(has());
    d->dispose();
    EXPECT_FALSE(has());
}

TEST_F(AchievementBoxTest, AMalformedEntryStillMakesAToastThatCloses) {
    for (const Value& bad : {Value(), Value::array(), Value("not an entry")}) {
        auto box = AchievementBox::create(bad, 0);
        portal->addChild(box);
        EXPECT_EQ(box->title(), "");
        runFor(7000);
        EXPECT_TRUE(box->closed());
    }
    auto far = AchievementBox::create(entry(20, "Far"), 1 << 30);
    EXPECT_GT(far->disappearAfter(), 0);
}

}  // namespace
}  // namespace gld::toasttest
