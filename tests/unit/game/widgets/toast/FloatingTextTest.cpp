#include "ToastTestSupport.h"

#include <vector>

#include "platform/display/Sprite.h"

namespace gld::toasttest {
namespace {

using FloatingTextTest = ToastTest;

// A layer on the stage for the texts.
std::shared_ptr<Sprite> addLayer(Stage& stage) {
    auto layer = std::make_shared<Sprite>();
    stage.addChild(layer);
    return layer;
}

TEST_F(FloatingTextTest, AMiniTextShowsItsValueAsItsStyleWants) {
    struct Case {
        Value amt;
        int style;
        std::string shown;
        std::int64_t amtNum;
    };
    const Case cases[] = {
        {Value(50), 10, "+50", 50},    {Value(-50), 11, "-50", -50},
        {Value(0), 12, "0", 0},        {Value("Ready"), 7, "Ready", 0},
        {Value("12"), 14, "12", 0},  // a text that looks like a number gets no "+"
        {Value(12.5), 6, "12.5m", 12}, {Value(30), 6, "30m", 30},
        {Value(0.5), 4, "+0.5", 0},  // any number above 0 gets its "+", whole part or not
    };
    auto layer = addLayer(*stage);
    for (const Case& c : cases) {
        auto t = MiniText::create(c.amt, 400, 550, c.style);
        EXPECT_EQ(t->shownText(), c.shown);
        EXPECT_EQ(t->amtNum(), c.amtNum);
        layer->addChild(t);
        EXPECT_TRUE(t->picture()) << c.shown;
        EXPECT_FALSE(t->touchable());
    }
}

// Rise and fade by style, in tween ticks: still for the pause, risen by its end, faded and gone
// 121 ticks after that.
TEST_F(FloatingTextTest, EachStyleRisesFadesAndClosesOnTime) {
    struct Case {
        int style;
        int pause, rise;
        double distance;
    };
    const Case cases[] = {{14, 300, 120, 5}, {7, 240, 60, 10}, {10, 0, 120, 20}, {4, 0, 120, 20}, {99, 0, 120, 20}};
    auto layer = addLayer(*stage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto t = MiniText::create(Value("Hello"), 400, 410, c.style);
        layer->addChild(t);
        ticks(c.pause);
        EXPECT_DOUBLE_EQ(t->y(), 410);
        ticks(c.rise);
        EXPECT_DOUBLE_EQ(t->y(), 410 - c.distance);
        EXPECT_DOUBLE_EQ(t->alpha(), 1);
        ticks(120);
        EXPECT_FALSE(t->closed());
        ticks(1);
        EXPECT_TRUE(t->closed());
        EXPECT_EQ(t->parent(), nullptr);
    }
}

TEST_F(FloatingTextTest, TextsShareAPictureOnlyWhenValueAndStyleMatch) {
    auto layer = addLayer(*stage);
    auto gold = MiniText::create(Value(50), 400, 550, 10);
    auto gold2 = MiniText::create(Value(50), 400, 550, 10);
    auto stars = MiniText::create(Value(50), 400, 510, 12);
    for (auto& t : {gold, gold2, stars}) layer->addChild(t);
    EXPECT_EQ(gold->sequence(), gold2->sequence());
    EXPECT_NE(gold->sequence(), stars->sequence());
    EXPECT_EQ(gold->picture()->texture(), gold2->picture()->texture());
    EXPECT_NE(gold->picture()->texture(), stars->picture()->texture());

    gold->killMe();
    EXPECT_TRUE(TexturePack::getTexturePack("OverlayPanel", gold2->sequence()));
    gold2->killMe();
    EXPECT_FALSE(TexturePack::getTexturePack("OverlayPanel", gold2->sequence()));
    EXPECT_TRUE(TexturePack::getTexturePack("OverlayPanel", stars->sequence()));

    // The pool deleted under a shown text: the text keeps its own pixels and still closes cleanly.
    TexturePack::deleteTexturePack("OverlayPanel");
    EXPECT_TRUE(stars->picture()->texture());
    auto later = MiniText::create(Value(50), 400, 510, 12);
    layer->addChild(later);
    stars->killMe();
    EXPECT_TRUE(TexturePack::getTexturePack("OverlayPanel", later->sequence()));
    // Going with its layer releases the hold as a close does.
    layer->removeFromParent(true);
    EXPECT_TRUE(later->closed());
    EXPECT_FALSE(TexturePack::getTexturePack("OverlayPanel", later->sequence()));
}

TEST_F(FloatingTextTest, QuickMessagesAndTheKnightsAmountsGoToTheTopLayer) {
    auto quick = MiniText::create(Value("Not now"), 400, 410, 14);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->shownText(), "Not now");
    EXPECT_EQ(quick->aFrame(), 14);

    MiniText::show(25, 400, 550, CharacterObject::GOLD_GAINED_STYLE);
    auto* layer = portal->topParticleLayer();
    ASSERT_TRUE(layer && layer->asContainer());
    std::shared_ptr<MiniText> amount;
    for (const auto& c : layer->asContainer()->children()) {
        if (auto m = std::dynamic_pointer_cast<MiniText>(c)) amount = m;
    }
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->shownText(), "+25");
    EXPECT_DOUBLE_EQ(amount->x(), 400);
    EXPECT_DOUBLE_EQ(amount->y(), 550);
    runFor(3000);
    EXPECT_TRUE(amount->closed());
}

// Quick messages stand at one place: a new one closes any still showing there (a hint, then the
// answer to a tap), so that the earlier never peeks out between the new one's letters. Texts of
// other styles stay.
TEST_F(FloatingTextTest, ANewQuickMessageTakesThePlaceOfOneStillShowing) {
    auto layer = addLayer(*stage);
    auto hint = MiniText::create(Value("Tap the cup that contains your prize."), 400, 410, 14);
    auto gold = MiniText::create(Value(50), 400, 550, 10);
    layer->addChild(hint);
    layer->addChild(gold);
    ticks(60);
    auto answer = MiniText::create(Value("Congratulations, you won a Firecracker!"), 400, 410, 14);
    layer->addChild(answer);
    EXPECT_TRUE(hint->closed());
    EXPECT_EQ(hint->parent(), nullptr);
    EXPECT_FALSE(answer->closed());
    EXPECT_FALSE(gold->closed());
    // A message made but not yet on the stage closes nothing.
    auto waiting = MiniText::create(Value("Later"), 400, 410, 14);
    EXPECT_FALSE(answer->closed());
    layer->addChild(waiting);
    EXPECT_TRUE(answer->closed());
}

// A splat springs from half its size 50 units below to its full size, waits, fades: 2 s in all.
TEST_F(FloatingTextTest, ASplatSpringsUpGrowsWithTheDamageAndFades) {
    struct Case {
        int amt;
        std::string word;
        double maxScale;
        double startScale;
    };
    const Case cases[] = {
        {250, "", 1.2, 0.6}, {1000, "Crit", 1.8, 0.9}, {0, "Miss", 0.5, 0.5}, {-3, "Parry", 0.5, 0.5}};
    auto layer = addLayer(*stage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amt);
        auto s = DamageSplat::create(c.amt, 2, c.word, 0);
        s->setPosition(300, 200);
        EXPECT_DOUBLE_EQ(s->maxScale(), c.maxScale);
        layer->addChild(s);
        EXPECT_DOUBLE_EQ(s->scaleX(), c.startScale);
        EXPECT_DOUBLE_EQ(s->y(), 250);
        EXPECT_TRUE(s->picture());
        runFor(1050);
        EXPECT_NEAR(s->scaleX(), c.maxScale, 1e-9);
        EXPECT_NEAR(s->y(), 200, 1e-9);
        EXPECT_DOUBLE_EQ(s->alpha(), 1);
        runFor(400);  // still within the pause before the fade
        EXPECT_DOUBLE_EQ(s->alpha(), 1);
        runFor(300);
        EXPECT_LT(s->alpha(), 1);
        EXPECT_FALSE(s->closed());
        runFor(300);
        EXPECT_TRUE(s->closed());
        EXPECT_FALSE(TexturePack::getTexturePack("OverlayPanel", s->sequence()));
    }
}

TEST_F(FloatingTextTest, SplatsOfOneAmountDifferingInStyleWordOrSwordsNeverShareAPicture) {
    const std::vector<std::shared_ptr<DamageSplat>> splats{
        DamageSplat::create(0, 1, "Miss"), DamageSplat::create(0, 1, "Parry"), DamageSplat::create(40, 2, ""),
        DamageSplat::create(40, 12, ""),   DamageSplat::create(40, 2, "", 3),  DamageSplat::create(40, 2, "Fart")};
    for (std::size_t i = 0; i < splats.size(); ++i) {
        for (std::size_t j = i + 1; j < splats.size(); ++j) EXPECT_NE(splats[i]->sequence(), splats[j]->sequence());
    }
    // One blow in a row shows no swords, so it is the same picture as none.
    EXPECT_EQ(DamageSplat::create(40, 2, "", 1)->sequence(), DamageSplat::create(40, 2, "", 0)->sequence());
    // A style the clip has no frame for still makes a splat that runs its course.
    auto layer = addLayer(*stage);
    auto odd = DamageSplat::create(7, 77, "");
    layer->addChild(odd);
    runFor(2100);
    EXPECT_TRUE(odd->closed());
}

TEST_F(FloatingTextTest, ACaptionFliesInAndOutTogether) {
    auto caption = GiantTextAnim::create("Tournament", "Complete!", "testPool");
    stage->addChild(caption);
    ASSERT_TRUE(caption->goldGiantText() && caption->silverGiantText());
    EXPECT_DOUBLE_EQ(caption->goldGiantText()->x(), 800 + 1200);
    EXPECT_DOUBLE_EQ(caption->goldGiantText()->y(), 200);
    EXPECT_DOUBLE_EQ(caption->silverGiantText()->x(), -1200);
    EXPECT_DOUBLE_EQ(caption->silverGiantText()->y(), 300);
    ticks(60);
    EXPECT_DOUBLE_EQ(caption->goldGiantText()->x(), 2000);
    ticks(60);
    EXPECT_DOUBLE_EQ(caption->goldGiantText()->x(), 0);
    EXPECT_DOUBLE_EQ(caption->silverGiantText()->x(), 0);

    runFor(2980);
    EXPECT_FALSE(caption->hiding());
    runFor(20);
    EXPECT_TRUE(caption->hiding());
    runFor(520);  // 60 ticks and the completion
    EXPECT_TRUE(caption->closed());
    EXPECT_EQ(caption->parent(), nullptr);
    EXPECT_FALSE(TexturePack::getTexturePack("testPool", "GoldText"));
    EXPECT_FALSE(TexturePack::getTexturePack("testPool", "SilverText"));
}

TEST_F(FloatingTextTest, AKeptCaptionStaysUntilClosedAndTheNextShowsItsOwnText) {
    auto first = GiantTextAnim::create("1", "0", "joust", false);
    stage->addChild(first);
    runFor(10000);
    EXPECT_FALSE(first->closed());
    EXPECT_EQ(first->numChildren(), 2);
    auto firstPack = TexturePack::getTexturePack("joust", "GoldText");
    ASSERT_TRUE(firstPack);
    first->killMe();
    first->killMe();
    EXPECT_TRUE(first->closed());
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_FALSE(TexturePack::getTexturePack("joust", "GoldText"));
    EXPECT_FALSE(TexturePack::getTexturePack("joust", "SilverText"));

    // Even a caller that forgot to close the last one gets a fresh picture.
    auto second = GiantTextAnim::create("2", "0", "joust", false);
    stage->addChild(second);
    auto stale = GiantTextAnim::create("3", "0", "joust", false);
    stage->addChild(stale);
    EXPECT_NE(stale->goldGiantText()->texture(), second->goldGiantText()->texture());
    // Closing a caption before its hide timer fires cancels it.
    auto timed = GiantTextAnim::create("Quest", "Time!", "quest", true);
    stage->addChild(timed);
    timed->killMe();
    runFor(4000);
    EXPECT_TRUE(timed->closed());
}

}  // namespace
}  // namespace gld::toasttest
