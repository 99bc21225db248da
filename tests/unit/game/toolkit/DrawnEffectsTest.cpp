#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/btween/BTween.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Random.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "support/GameLoopTest.h"

namespace gld {
namespace {

using FX = SpecialFX;

class SpecialFXTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        TexturePack::setContextReady(true);
        Random::seedAll(7);
        stage = Stage::create();
        layer = std::make_shared<PDParticleLayer>();
        stage->addChild(layer);
    }

    // One display frame: the animation clock, and the tick tweens' two ticks.
    void frame() {
        stage->juggler().advanceTime(1.0 / 60);
        BTween::processCue();
        BTween::processCue();
    }
    // Display frames until the clip has left the layer (at most `limit`); -1 when it never did.
    int framesUntilGone(const std::shared_ptr<MovieClip>& clip, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (clip->parent() == nullptr) return n;
        }
        return -1;
    }
    // How many pixels of a frame's picture are at least half opaque.
    static int solidPixels(const Texture& t) {
        const auto* sub = dynamic_cast<const SubTexture*>(&t);
        if (!sub || !t.source()) return 0;
        const Rectangle r = sub->region();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x)
                if ((t.source()->bitmap().at(x, y) >> 24) >= 0x80) ++n;
        return n;
    }
    static std::shared_ptr<TexturePack> pack(int id) {
        return TexturePack::getTexturePack(PDParticleLayer::kPool, "specialFXMC_fx" + std::to_string(id));
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<PDParticleLayer> layer;
};

// Every effect that plays once: its row of the table, and exactly one run on the clock before it
// is taken off the juggler, off the layer and disposed.
TEST_F(SpecialFXTest, OneRunEffectsShowTheirRowAndLeaveAfterTheirLastFrame) {
    struct Case {
        int id;
        const char* blend;
        double scale, fps, alpha;
    };
    const Case cases[] = {
        {FX::REAL_EXPLOSION, "screen", 1, 20, 1}, {FX::TAUNT_CIRCLE, "screen", 4, 10, 0.5},
        {FX::MISS_CLOUD, "screen", 0.5, 20, 1},   {FX::CARTOON_EXPLOSION, "normal", 1, 50, 1},
        {FX::ICE_SPARKLE, "screen", 1, 20, 1},    {FX::ORANGE_FLARE, "normal", 1, 10, 1},
        {FX::ARMOUR_CLOUD, "normal", 1, 20, 1},   {FX::ARROW_TRAIL, "normal", 1, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.id));
        layer->addSpecialFX(c.id, 120, -35);
        auto clip = layer->specialFX();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), clip);
        EXPECT_EQ(clip->name(), "fx" + std::to_string(c.id));
        EXPECT_EQ(clip->blendMode(), BlendModes::byName(c.blend));
        EXPECT_DOUBLE_EQ(clip->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(clip->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(clip->fps(), c.fps);
        EXPECT_DOUBLE_EQ(clip->alpha(), c.alpha);
        EXPECT_EQ(clip->x(), 120);
        EXPECT_EQ(clip->y(), -35);
        EXPECT_FALSE(clip->loop());
        EXPECT_EQ(clip->color(), 0xffffffu);  // no tint: its own colours
        EXPECT_TRUE(stage->juggler().contains(clip.get()));

        // Every frame of the drawn clip is played, each for 1/fps of a second.
        ASSERT_EQ(pack(c.id)->getTextures().size(), static_cast<std::size_t>(clip->numFrames()));
        const int expected = static_cast<int>(std::ceil(clip->numFrames() * 60 / c.fps - 1e-9));
        EXPECT_EQ(framesUntilGone(clip), expected);
        EXPECT_TRUE(clip->isDisposed());
        EXPECT_FALSE(stage->juggler().contains(clip.get()));
        EXPECT_EQ(layer->specialFX(), nullptr);
    }
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(SpecialFXTest, TheExplosionIsDrawnAtTwiceItsSize) {
    layer->addSpecialFX(FX::REAL_EXPLOSION, 0, 0);
    layer->addSpecialFX(FX::ICE_SPARKLE, 0, 0);
    // The explosion's art spans 160 units at most, the sparkle's 120: drawn at 2x and 1x.
    EXPECT_GT(pack(FX::REAL_EXPLOSION)->source_width, 200);
    EXPECT_LT(pack(FX::ICE_SPARKLE)->source_width, 130);
    // The fireball's biggest frame covers a disc of about 45 units' radius: drawn at 2x.
    const auto frames = pack(FX::REAL_EXPLOSION)->getTextures();
    ASSERT_GE(frames.size(), 8u);
    EXPECT_GT(solidPixels(*frames[7]), 3.14 * 80 * 80);
}

TEST_F(SpecialFXTest, AnIdIsDrawnOnceAndItsPicturesOutliveEveryClip) {
    layer->addSpecialFX(FX::REAL_EXPLOSION, 10, 10);
    auto first = layer->specialFX();
    const auto firstPicture = first->getFrameTexture(0);
    const auto drawn = pack(FX::REAL_EXPLOSION);
    ASSERT_NE(drawn, nullptr);
    for (int i = 0; i < 10; ++i) frame();
    layer->addSpecialFX(FX::REAL_EXPLOSION, 50, 10);
    auto second = layer->specialFX();
    ASSERT_NE(second, first);
    EXPECT_EQ(pack(FX::REAL_EXPLOSION), drawn);  // served from the registry, not drawn again
    EXPECT_EQ(second->getFrameTexture(0), firstPicture);

    // Both play; the first to end leaves the second's pictures intact.
    EXPECT_EQ(framesUntilGone(first), first->numFrames() * 3 - 10);
    EXPECT_EQ(second->parent(), layer.get());
    ASSERT_NE(second->getFrameTexture(second->numFrames() - 1), nullptr);
    EXPECT_NE(second->getFrameTexture(second->numFrames() - 1)->source(), nullptr);
    EXPECT_EQ(framesUntilGone(second), 10);

    // After every clip of the id has gone, the next still starts without drawing.
    layer->addSpecialFX(FX::REAL_EXPLOSION, 0, 0);
    EXPECT_EQ(pack(FX::REAL_EXPLOSION), drawn);
    // A second layer shares the pictures too.
    auto arena = std::make_shared<PDParticleLayer>();
    stage->addChild(arena);
    arena->addSpecialFX(FX::REAL_EXPLOSION, 0, 0);
    EXPECT_EQ(arena->specialFX()->getFrameTexture(0), firstPicture);
}

// A firework draws its look from the rules' dice, loops while it waits 60 ticks and then fades
// over as many ticks as its rate; it leaves on the tick its fade completes, whatever its scale.
TEST_F(SpecialFXTest, FireworksLoopThenFadeOnTheTickTweenSchedule) {
    bool sawScale[3] = {false, false, false};
    for (int i = 0; i < 40; ++i) {
        const int id = (i % 3 == 0) ? FX::FIREWORK_1 : (i % 3 == 1 ? FX::FIREWORK_2 : FX::FIREWORK_3);
        SCOPED_TRACE("firework " + std::to_string(i));
        layer->addSpecialFX(id, 300, 200);
        auto clip = layer->specialFX();
        ASSERT_NE(clip, nullptr);
        const double scale = clip->scaleX();
        ASSERT_TRUE(scale == 0 || scale == 1 || scale == 2) << scale;
        sawScale[static_cast<int>(scale)] = true;
        EXPECT_EQ(clip->scaleY(), scale);
        EXPECT_GE(clip->alpha(), 0.5);
        EXPECT_LT(clip->alpha(), 1.0);
        const double fps = clip->fps();
        EXPECT_EQ(fps, std::trunc(fps));
        EXPECT_GE(fps, 10);
        EXPECT_LE(fps, 30);
        EXPECT_TRUE(clip->loop());
        EXPECT_EQ(clip->blendMode(), BlendModes::byName("normal"));

        // Ticks 1..60 wait, 61..60+fps fade, the next tick completes: two ticks a display frame.
        const int ticks = PDParticleLayer::kFadePauseTicks + static_cast<int>(fps) + 1;
        const double startAlpha = clip->alpha();
        for (int f = 0; f < 30; ++f) frame();
        EXPECT_DOUBLE_EQ(clip->alpha(), startAlpha);  // still waiting
        EXPECT_TRUE(clip->isPlaying());
        EXPECT_EQ(framesUntilGone(clip) + 30, (ticks + 1) / 2);
        EXPECT_TRUE(clip->isDisposed());
        EXPECT_FALSE(stage->juggler().contains(clip.get()));
    }
    EXPECT_TRUE(sawScale[0] && sawScale[1] && sawScale[2]);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(SpecialFXTest, FireworksFollowTheRulesDice) {
    Random::seedAll(99);
    layer->addSpecialFX(FX::FIREWORK_3, 0, 0);
    auto a = layer->specialFX();
    Random::seedAll(99);
    layer->addSpecialFX(FX::FIREWORK_3, 0, 0);
    auto b = layer->specialFX();
    EXPECT_EQ(a->scaleX(), b->scaleX());
    EXPECT_EQ(a->alpha(), b->alpha());
    EXPECT_EQ(a->fps(), b->fps());
}

TEST_F(SpecialFXTest, ATintMultipliesThePictures) {
    layer->addSpecialFX(FX::ARMOUR_CLOUD, 0, 0, 0x3366ff);
    EXPECT_EQ(layer->specialFX()->color(), 0x3366ffu);
    layer->addSpecialFX(FX::ARMOUR_CLOUD, 0, 0, 0);
    EXPECT_EQ(layer->specialFX()->color(), 0xffffffu);
}

TEST_F(SpecialFXTest, AnIdWithoutAnEffectAddsNothing) {
    const auto packs = TexturePack::registeredCount();  // the layer's particle images
    for (int id : {0, 6, 8, 14, -1, 1000}) {
        TraceCapture trace;
        layer->addSpecialFX(id, 0, 0);
        EXPECT_TRUE(trace.saw("no special effect " + std::to_string(id))) << id;
    }
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(TexturePack::registeredCount(), packs);
}

// The hub hands back a clip without frames when an effect's art gives no pictures; such a clip
// never completes, so it must not be put on the layer and the clock. A pack without pictures
// under the effect's key gives the hub's frameless clip the same way as art that fails to draw.
TEST_F(SpecialFXTest, AnEffectWithoutPicturesAddsNothing) {
    auto blank = std::make_shared<TexturePack>();
    blank->pool = PDParticleLayer::kPool;
    blank->sequence = "specialFXMC_fx" + std::to_string(FX::ARMOUR_CLOUD);
    ASSERT_TRUE(TexturePack::addTexturePack(blank));
    TraceCapture trace;
    layer->addSpecialFX(FX::ARMOUR_CLOUD, 10, 10);
    EXPECT_TRUE(trace.saw("special effect 10 could not be made"));
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layer->specialFX(), nullptr);
    EXPECT_EQ(stage->juggler().size(), 0u);

    // Other effects still play and leave as usual.
    layer->addSpecialFX(FX::MISS_CLOUD, 0, 0);
    auto cloud = layer->specialFX();
    ASSERT_NE(cloud, nullptr);
    EXPECT_GT(framesUntilGone(cloud), 0);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(SpecialFXTest, WithoutAGpuContextNothingIsAdded) {
    TexturePack::setContextReady(false);
    TraceCapture trace;
    layer->addSpecialFX(FX::MISS_CLOUD, 0, 0);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(trace.saw("special effect 3 could not be made"));
}

TEST_F(SpecialFXTest, EffectsOutliveKillParticlesAndGoWithKillMe) {
    layer->addSpecialFX(FX::MISS_CLOUD, 0, 0);
    auto cloud = layer->specialFX();
    layer->addSpecialFX(FX::FIREWORK_1, 0, 0);
    auto firework = layer->specialFX();
    layer->killParticles();
    EXPECT_EQ(cloud->parent(), layer.get());
    frame();
    EXPECT_EQ(cloud->currentFrame(), 0);
    frame();
    frame();
    EXPECT_EQ(cloud->currentFrame(), 1);  // runs on at 20 frames a second

    layer->killMe();
    EXPECT_TRUE(cloud->isDisposed());
    EXPECT_TRUE(firework->isDisposed());
    // The firework's fade still completes later, into a layer that has gone.
    layer.reset();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(BTween::cueLength(), 0u);
}

TEST_F(SpecialFXTest, AnEffectStartedOffStagePlaysOnceTheLayerArrives) {
    auto loose = std::make_shared<PDParticleLayer>();
    loose->addSpecialFX(FX::ORANGE_FLARE, 0, 0);
    auto clip = loose->specialFX();
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(clip->currentFrame(), 0);
    stage->addChild(loose);
    EXPECT_TRUE(stage->juggler().contains(clip.get()));
    EXPECT_EQ(framesUntilGone(clip), clip->numFrames() * 6);
}

}  // namespace
}  // namespace gld
