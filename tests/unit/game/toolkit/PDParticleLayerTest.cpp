/*
 * Drives the particle layer through a real stage and its juggler, stepping the clock by hand
 * instead of waiting for time to pass. A new layer fills a static texture pool with 42 particle
 * images, and each system it adds borrows one of them and runs on the stage's juggler until it
 * completes or is killed. The tests follow that path from picture to emission to removal, and
 * compare the pool's counts and pointers to tell sharing from redrawing. Because the pool, the
 * context flag and the particles switch are static, the fixture sets them around each of its
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalVars.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/render/Png.h"

namespace gld {
namespace {

// Collects trace output for as long as the object lives, then puts the earlier sink back. Scoping
// it inside a loop body gives each case an empty list, so a line from one case can't satisfy the
// next.
class TraceLines {
public:
    TraceLines() {
        // The sink holds a pointer to this object, which is why copying is deleted. Each view is
        // turned into an owned string, since the viewed text need not outlive the call.
        previous_ = Trace::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~TraceLines() { Trace::setSink(previous_); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;
    bool contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Trace::Sink previous_;
};

// Gives each test an empty pool, a ready context and one layer already on the stage, so exact
// counts such as 42 registered images hold from the first line.
class ParticleLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TexturePack::deleteAllTexturePacks();
        // This has to come before the layer is made: the images are drawn during construction, and
        // without a context the layer would be left with empty textures.
        TexturePack::setContextReady(true);
        GlobalVars::particlesOn = true;
        stage = Stage::create();
        layer = std::make_shared<PDParticleLayer>();
        stage->addChild(layer);
    }
    // Puts back the static state, including the particles switch, which one test turns off and
    // would leave off if an assertion ended it early.
    void TearDown() override {
        GlobalVars::particlesOn = true;
        TexturePack::deleteAllTexturePacks();
        TexturePack::setContextReady(false);
    }

    // Images are numbered from 1 but their pool sequences from 0, so image 1 ends in "0" and image
    // 42 ends in "41".
    static std::string imageSequence(int n) { return PDParticleLayer::kImageSequence + std::to_string(n - 1); }
    // The texture registered for particle image n (from 1), or null.
    static std::shared_ptr<Texture> registeredImage(int n) {
        auto tp = TexturePack::getTexturePack(PDParticleLayer::kPool, imageSequence(n));
        return tp ? tp->getImage(false, 0)->texture() : nullptr;
    }

    // Advances the animation clock in display frames until `done` or `seconds` have passed.
    template <typename Done>
    bool runUntil(double seconds, Done done) {
        // The condition is tested after each step, so the loop stops on the first frame that meets
        // it. A condition that stays false simply runs the clock for the given time.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            stage->juggler().advanceTime(1.0 / 60);
            if (done()) return true;
        }
        return done();
    }
    // Counts by type, so that sprites and other children sharing the layer don't hide whether the
    // systems have gone.
    int systemsOnLayer() const {
        int n = 0;
        for (const auto& c : layer->children())
            if (std::dynamic_pointer_cast<PDParticleSystem>(c)) ++n;
        return n;
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<PDParticleLayer> layer;
};

TEST(PEXParticlesTest, EveryConstantNamesAShippedConfiguration) {
    struct Case {
        std::string_view constant, value, expected;
    };
    const Case cases[] = {
        {"ARABIAN_SANDS", PEXParticles::ARABIAN_SANDS, "particleArabianSands"},
        {"ARROW_TRAIL", PEXParticles::ARROW_TRAIL, "particleArrowTrail"},
        {"AURORA", PEXParticles::AURORA, "particleAurora"},
        {"AURORA_ROTATION", PEXParticles::AURORA_ROTATION, "particleAuroraRotation"},
        {"BIG_EXPLOSION", PEXParticles::BIG_EXPLOSION, "particleBigExplosion"},
        {"BLOOD_SPLAT", PEXParticles::BLOOD_SPLAT, "particleBloodSplat"},
        {"BLUE_PULSE", PEXParticles::BLUE_PULSE, "particleBluePulse"},
        {"CAMPFIRE_SMOKE", PEXParticles::CAMPFIRE_SMOKE, "particleCampFireSmoke"},
        {"CANDLE", PEXParticles::CANDLE, "particleCandle"},
        {"CONFETTI", PEXParticles::CONFETTI, "particleConfetti"},
        {"DUST_CLOUDS", PEXParticles::DUST_CLOUDS, "particleDustClouds"},
        {"FIRE", PEXParticles::FIRE, "particleFire"},
        {"GREEK_FIRE", PEXParticles::GREEK_FIRE, "particleGreekFire"},
        {"HEALING_BUBBLES", PEXParticles::HEALING_BUBBLES, "particleHealingBubbles"},
        {"JELLYFISH", PEXParticles::JELLYFISH, "particleJellyfish"},
        {"LEAVES", PEXParticles::LEAVES, "particleLeaves"},
        {"LUCKY_CLOVERS", PEXParticles::LUCKY_CLOVERS, "particleLuckyClovers"},
        {"PYRO_BLAST", PEXParticles::PYRO_BLAST, "particlePyroBlast"},
        {"RAIN", PEXParticles::RAIN, "particleRain"},
        {"RAINBOW_SPARKS", PEXParticles::RAINBOW_SPARKS, "particleRainbowSparks"},
        {"RED_FLAME", PEXParticles::RED_FLAME, "particleRedFlame"},
        {"RESTING_ZS", PEXParticles::RESTING_ZS, "particleRestingZs"},
        {"SLEEPY_ZS", PEXParticles::SLEEPY_ZS, "particleSleepyZs"},
        {"SLUDGE_WATERFALL", PEXParticles::SLUDGE_WATERFALL, "particleSludgeWaterfall"},
        {"SNOW_STORM", PEXParticles::SNOW_STORM, "particleSnowStorm"},
        {"SPARKLER", PEXParticles::SPARKLER, "particleSparkler"},
        {"SUN", PEXParticles::SUN, "particleSun"},
        {"TELEPORTER", PEXParticles::TELEPORTER, "particleTeleporter"},
        {"WIND_GUST_LEFT", PEXParticles::WIND_GUST_LEFT, "particleWindGustLeft"},
        {"WIND_GUST_RIGHT", PEXParticles::WIND_GUST_RIGHT, "particleWindGustRight"},
        {"WHITE_SPARKLES", PEXParticles::WHITE_SPARKLES, "particleWhiteSparkles"},
        {"FLYING_BATS", PEXParticles::FLYING_BATS, "particleFlyingBats"},
    };
    // A constant added to the listing without a row here fails at this line. It is an ASSERT
    // because the loop below indexes entries() by the table's positions.
    ASSERT_EQ(std::size(cases), PEXParticles::entries().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::string(c.constant));
        EXPECT_EQ(c.value, c.expected);
        // The listing pairs each constant's own name with its value, in the same order.
        EXPECT_EQ(PEXParticles::entries()[i].constant, c.constant);
        EXPECT_EQ(PEXParticles::entries()[i].name, c.expected);
        EXPECT_TRUE(PEXParticles::isKnown(c.expected));
        // Each configuration is shipped and well formed.
        EXPECT_NE(PEXParticles::find(c.expected), nullptr);
    }
    EXPECT_FALSE(PEXParticles::isKnown("particleNone"));
}

TEST_F(ParticleLayerTest, AddParticleStartsAClockedSystemOnTopAtThePoint) {
    // A sprite goes in first so that being on top means something: the system has to land above an
    // existing child.
    layer->addChild(std::make_shared<Sprite>());
    auto system = layer->addParticle(3, 120.5, 40, PEXParticles::FIRE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(layer->getChildAt(-1).get(), system.get());
    EXPECT_EQ(layer->particle(), system);
    EXPECT_DOUBLE_EQ(system->emitterX(), 120.5);
    EXPECT_DOUBLE_EQ(system->emitterY(), 40);
    ASSERT_EQ(layer->particleFrames().size(), 42u);
    // Frame numbers start at 1, so frame 3 is the texture at index 2.
    EXPECT_EQ(system->texture(), layer->particleFrames()[2]);
    EXPECT_NE(system->texture(), nullptr);
    EXPECT_TRUE(system->visible());
    EXPECT_TRUE(system->isEmitting());
    EXPECT_TRUE(stage->juggler().contains(system.get()));
    EXPECT_TRUE(runUntil(0.5, [&] { return system->numParticles() > 0; }));

    // 42 is the highest valid frame. The second system becomes the one particle() returns, while
    // the first stays on the layer.
    auto second = layer->addParticle(42, 0, 0, PEXParticles::SPARKLER, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layer->particle(), second);
    EXPECT_EQ(systemsOnLayer(), 2);
}

// Particle image n is frame n of the particle clip, drawn into the pool under "particleImage<n-1>":
// the same picture as the emitter documents' particle<n>.png, within the hub's pad.
TEST_F(ParticleLayerTest, ParticleImageNIsFrameNOfTheClipInThePool) {
    const auto& frames = layer->particleFrames();
    ASSERT_EQ(frames.size(), 42u);
    EXPECT_EQ(TexturePack::registeredCount(), 42u);
    EXPECT_EQ(registeredImage(0 + 1), frames[0]);
    // Sequences run from 0 to 41, so 42 would be a 43rd image; finding one would mean the
    // numbering had slipped by one.
    EXPECT_EQ(TexturePack::getTexturePack(PDParticleLayer::kPool, "particleImage42"), nullptr);

    // A 64-unit picture with a pad of 5 on both sides measures 74 units, and the checks below
    // allow up to 80.
    constexpr int kSide = 64, kPad = 5;
    for (int n = 1; n <= 42; ++n) {
        SCOPED_TRACE("particle image " + std::to_string(n));
        const auto& texture = frames[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(texture, registeredImage(n));
        // Every frame measures at least the whole picture, however little of it is lit (a thick
        // stroke near the rim may be given a little more), with its middle at the clip's origin.
        const auto tp = TexturePack::getTexturePack(PDParticleLayer::kPool, imageSequence(n));
        // These two are ASSERTs because the pixel loop reads a 64 by 64 block out of this cell,
        // and a smaller cell would let it stray into neighbouring pictures.
        ASSERT_GE(texture->width(), kSide + 2 * kPad);
        ASSERT_GE(texture->height(), kSide + 2 * kPad);
        EXPECT_LE(texture->width(), kSide + 2 * kPad + 6);
        // The offset places the cell's corner relative to the clip's origin: a 74-unit cell has
        // its middle at the origin when the offset is -37.
        EXPECT_NEAR(tp->offset.x + texture->width() / 2, 0, 1);
        EXPECT_NEAR(tp->offset.y + texture->height() / 2, 0, 1);
        const auto png = loadPng(assetPath("particles/particle" + std::to_string(n) + ".png"));
        ASSERT_TRUE(png.has_value());
        const auto* sub = dynamic_cast<const SubTexture*>(texture.get());
        ASSERT_NE(sub, nullptr);
        // The texture is a region of a larger bitmap, so pixels are read from the source at the
        // region's position, not from 0, 0.
        const Bitmap& sheet = texture->source()->bitmap();
        // The canvas's corner, (-32, -32) in the clip, within the cell.
        const int x0 = static_cast<int>(sub->region().x + (-kSide / 2 - tp->offset.x));
        // With an offset of -37 this is region y + (-32 + 37), five pixels into the cell, which
        // skips the pad and lands on the picture's first row.
        const int y0 = static_cast<int>(sub->region().y + (-kSide / 2 - tp->offset.y));
        int worst = 0;
        long lit = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const std::uint32_t a = sheet.at(x0 + x, y0 + y), b = png->at(x, y);
                if ((b >> 24) > 0x40) ++lit;
                // The shifts 0, 8, 16 and 24 visit the four bytes of a pixel, so alpha is compared
                // as well as colour, and the largest single difference is kept.
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(
                        worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
            }
        // Guards the comparison: two blank pictures would match perfectly, so at least one
        // reference pixel must have an alpha above 0x40.
        EXPECT_GT(lit, 0);
        EXPECT_LE(worst, 8) << "offset " << tp->offset.x << "," << tp->offset.y << " size " << texture->width();
    }
}

TEST_F(ParticleLayerTest, TheSecondLayerIsServedFromThePool) {
    std::vector<std::shared_ptr<TexturePack>> packs;
    for (int n = 1; n <= 42; ++n)
        packs.push_back(TexturePack::getTexturePack(PDParticleLayer::kPool, imageSequence(n)));
    // Taken before the second layer exists. The registered count alone would stay at 42 even if
    // duplicates were drawn and refused, so the live count is compared too.
    const auto live = TexturePack::liveCount();

    auto other = std::make_shared<PDParticleLayer>();
    // The lists hold shared pointers, so equality here means the very same textures, not merely
    // pictures that look alike.
    EXPECT_EQ(other->particleFrames(), layer->particleFrames());
    EXPECT_EQ(TexturePack::registeredCount(), 42u);
    EXPECT_EQ(TexturePack::liveCount(), live);  // nothing drawn and offered again
    for (int n = 1; n <= 42; ++n)
        EXPECT_EQ(TexturePack::getTexturePack(PDParticleLayer::kPool, imageSequence(n)), packs[std::size_t(n - 1)]);

    // A system of the second layer shows the shared picture.
    auto system = other->addParticle(27, 0, 0, PEXParticles::SNOW_STORM);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->texture(), registeredImage(27));
}

// Made before the display has its GPU context, a layer registers nothing and its systems draw
// nothing (never the document's own picture); a later layer draws the images.
TEST_F(ParticleLayerTest, ALayerWithoutAGpuContextDrawsNothing) {
    // The fixture's layer has already registered its 42 images; they are removed first so that the
    // early layer can't be served from the pool.
    TexturePack::deleteAllTexturePacks();
    TexturePack::setContextReady(false);
    TraceLines trace;
    auto early = std::make_shared<PDParticleLayer>();
    EXPECT_TRUE(trace.contains("GPU context"));
    EXPECT_EQ(TexturePack::registeredCount(), 0u);
    ASSERT_EQ(early->particleFrames().size(), 42u);
    for (const auto& t : early->particleFrames()) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isEmpty());
    }
    auto system = early->addParticle(1, 0, 0, PEXParticles::FIRE);
    ASSERT_NE(system, nullptr);
    // The system must carry the layer's empty texture. Frames are checked to be non-null above, so
    // this also shows that a real but empty object was passed on.
    EXPECT_EQ(system->texture(), early->particleFrames()[0]);

    TexturePack::setContextReady(true);
    auto later = std::make_shared<PDParticleLayer>();
    EXPECT_EQ(TexturePack::registeredCount(), 42u);
    EXPECT_FALSE(later->particleFrames()[0]->isEmpty());
}

TEST_F(ParticleLayerTest, BadImageOrConfigurationAddsNothing) {
    struct Case {
        int frame;
        std::string_view type;
    };
    // The first row holds frames just outside 1 to 42 and a negative one; the second holds an
    // unknown name, a path leading to a real configuration's name, and an empty name.
    const Case cases[] = {
        {0, PEXParticles::FIRE},    {43, PEXParticles::FIRE},         {-1, PEXParticles::FIRE},
        {1, "particleNoSuchThing"}, {1, "../particles/particleFire"}, {1, ""},
    };
    // A working system is added first, so each refusal can be shown to leave the child count,
    // particle() and the clock as they were.
    auto before = layer->addParticle(1, 0, 0, PEXParticles::CANDLE);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + std::string(c.type));
        TraceLines trace;
        EXPECT_EQ(layer->addParticle(c.frame, 0, 0, c.type), nullptr);
        EXPECT_FALSE(trace.lines.empty());
        EXPECT_EQ(layer->numChildren(), 1);
        EXPECT_EQ(layer->particle(), before);
    }
    // Only the candle system is on the clock: a refused system that had been started but not shown
    // would raise this size.
    EXPECT_EQ(stage->juggler().size(), 1u);
}

TEST_F(ParticleLayerTest, DurationDecidesBetweenTimedAndEndlessEmission) {
    struct Case {
        double duration;
        bool endless;
    };
    // Durations above zero are timed. Zero, negatives and NAN all mean endless, and NAN needs its
    // own row because it compares false against every number.
    const Case cases[] = {{-1, true}, {0, true}, {-5, true}, {NAN, true}, {0.1, false}, {1.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        auto system = layer->addParticle(5, 10, 10, PEXParticles::SPARKLER, c.duration);
        ASSERT_NE(system, nullptr);
        // The test gives up its own reference, so that an expired weak pointer proves the layer
        // and the juggler have let go as well.
        std::weak_ptr<PDParticleSystem> weak = system;
        system.reset();
        // Ten seconds is far beyond the longest timed case of 1.5, leaving time for the last
        // particles to die out after emission stops.
        bool removed = runUntil(10, [&] { return systemsOnLayer() == 0; });
        if (c.endless) {
            EXPECT_FALSE(removed);
            ASSERT_FALSE(weak.expired());
            EXPECT_TRUE(weak.lock()->isEmitting());
            // An endless system has to be removed by hand, or the next case would start with a
            // system on the layer and its count could not reach zero.
            layer->killParticles();
        } else {
            // Completed: taken off the layer and the clock, disposed and let go.
            EXPECT_TRUE(removed);
            // The size and the weak pointer are read one step after the system left the layer, so
            // the juggler is not judged in the middle of the step that removed it.
            stage->juggler().advanceTime(1.0 / 60);
            EXPECT_EQ(stage->juggler().size(), 0u);
            EXPECT_TRUE(weak.expired());
            EXPECT_EQ(layer->particle(), nullptr);
        }
    }
}

TEST_F(ParticleLayerTest, SystemsMadeWhileParticlesAreOffStayHiddenAndStillComplete) {
    GlobalVars::particlesOn = false;
    // The switch is read when a system is made: this one stays hidden for life, even though
    // particles are turned back on before it has run.
    auto hidden = layer->addParticle(2, 0, 0, PEXParticles::BIG_EXPLOSION, 0.2);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible());
    GlobalVars::particlesOn = true;
    auto shown = layer->addParticle(2, 0, 0, PEXParticles::BIG_EXPLOSION, 0.2);
    EXPECT_TRUE(shown->visible());

    EXPECT_TRUE(runUntil(0.15, [&] { return hidden->numParticles() > 0; }));  // simulated while hidden
    EXPECT_FALSE(hidden->visible());                                          // switching particles on does not show it
    // Both systems must finish. A hidden system that was not advanced would stay on the layer and
    // keep the count above zero.
    EXPECT_TRUE(runUntil(10, [&] { return systemsOnLayer() == 0; }));
    EXPECT_TRUE(hidden->isDisposed());
}

TEST_F(ParticleLayerTest, KillParticlesRemovesOnlyTheSystems) {
    auto text = std::make_shared<Sprite>();
    layer->addChild(text);
    auto a = layer->addParticle(1, 0, 0, PEXParticles::LEAVES);
    auto clip = std::make_shared<Sprite>();
    layer->addChild(clip);
    // The children now alternate: sprite, system, sprite, system. One system is endless and the
    // other still has time left at 0.3 seconds, so both kinds are running when they are killed.
    auto b = layer->addParticle(7, 0, 0, PEXParticles::CONFETTI, 3);
    runUntil(0.3, [] { return false; });
    // Particles must be alive before the kill, or the zero count checked afterwards would prove
    // nothing.
    ASSERT_GT(a->numParticles(), 0);

    layer->killParticles();
    EXPECT_EQ(layer->particle(), nullptr);
    ASSERT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(layer->getChildAt(0), text);
    EXPECT_EQ(layer->getChildAt(1), clip);
    EXPECT_FALSE(text->isDisposed());
    for (const auto& s : {a, b}) {
        EXPECT_EQ(s->parent(), nullptr);
        EXPECT_TRUE(s->isDisposed());
        EXPECT_EQ(s->numParticles(), 0);
        EXPECT_FALSE(stage->juggler().contains(s.get()));
    }
    // A second clear, and the clock running on, change nothing.
    layer->killParticles();
    runUntil(0.5, [] { return false; });
    EXPECT_EQ(layer->numChildren(), 2);
}

TEST_F(ParticleLayerTest, TouchesPassThroughTheLayerAndItsChildren) {
    auto text = std::make_shared<Quad>(100, 100);
    layer->addChild(text);
    layer->addParticle(1, 50, 50, PEXParticles::FIRE);
    runUntil(0.3, [] { return false; });
    // The quad covers 0 to 100 on both axes and a system emits at the same point, yet the hit
    // falls through to the stage itself.
    EXPECT_EQ(stage->hitTest(Point{50, 50}), stage.get());

    // A touchable object beside the layer is still hit.
    auto button = std::make_shared<Quad>(100, 100);
    // The button goes to index 0, beneath the layer, so it can be hit only if the layer above lets
    // the touch through.
    stage->addChildAt(button, 0);
    EXPECT_EQ(stage->hitTest(Point{50, 50}), button.get());
}

TEST_F(ParticleLayerTest, SystemStartedOffStageRunsOnceTheLayerJoinsTheStage) {
    auto loose = std::make_shared<PDParticleLayer>();
    auto system = loose->addParticle(4, 0, 0, PEXParticles::SPARKLER, 0.1);
    ASSERT_NE(system, nullptr);
    // Without a stage there is no juggler to join, so the system waits on the layer without being
    // advanced.
    EXPECT_FALSE(stage->juggler().contains(system.get()));
    auto arena = std::make_shared<Sprite>();
    // The layer joins a parent that is itself off stage, so the later arrival on the stage has to
    // reach a system two levels further down.
    arena->addChild(loose);
    stage->addChild(arena);
    EXPECT_TRUE(stage->juggler().contains(system.get()));
    // An empty layer shows the system not only started but used up its 0.1 seconds and was
    // removed.
    EXPECT_TRUE(runUntil(10, [&] { return loose->numChildren() == 0; }));
}

TEST_F(ParticleLayerTest, KillMeClearsEverythingAndDeletesThePool) {
    // A pack in another pool shows that killMe deletes by pool and leaves other registrations
    // alone.
    auto elsewhere = std::make_shared<TexturePack>();
    elsewhere->pool = "OverlayPanel";
    elsewhere->sequence = "kept";
    ASSERT_TRUE(TexturePack::addTexturePack(elsewhere));
    auto text = std::make_shared<Sprite>();
    layer->addChild(text);
    auto system = layer->addParticle(1, 0, 0, PEXParticles::RAIN);
    // Holding this reference keeps the texture alive, so a newly drawn one can't occupy the same
    // address and make the pointer comparison at the end misleading.
    const auto firstImage = layer->particleFrames()[0];

    layer->killMe();
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(text->isDisposed());
    EXPECT_TRUE(system->isDisposed());
    EXPECT_FALSE(stage->juggler().contains(system.get()));
    EXPECT_EQ(TexturePack::getTexturePack(PDParticleLayer::kPool), nullptr);
    // Of the 43 packs registered before, the layer's 42 have gone and the one in the other pool
    // remains.
    EXPECT_EQ(TexturePack::registeredCount(), 1u);
    EXPECT_EQ(TexturePack::getTexturePack("OverlayPanel", "kept"), elsewhere);
    EXPECT_EQ(layer->particleFrames()[0], firstImage);  // still held, still drawable

    // The next layer draws the images anew.
    auto next = std::make_shared<PDParticleLayer>();
    // The kept pack plus 42 freshly drawn images make 43.
    EXPECT_EQ(TexturePack::registeredCount(), 43u);
    EXPECT_NE(next->particleFrames()[0], firstImage);
    EXPECT_EQ(next->particleFrames()[0], registeredImage(1));
}

}  // namespace
}  // namespace gld
