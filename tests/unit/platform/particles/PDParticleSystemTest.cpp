/*
 * Checks the particle system from configuration text to drawn quads. Most tests parse a small XML
 * body, build a system with a white texture and a fixed salt, start it, and advance it by frames
 * of 1/64 s, either directly or through a stage's juggler. With steps that add up exactly, births,
 * deaths and completion can be pinned to single frames. Rendering goes to a recording renderer
 * whose calls and vertices are then compared. Random streams are shared by all systems, so tests
 * that reseed them put a fixed seed back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <numbers>

#include "ParticleTestSupport.h"
#include "platform/base/Random.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/PDParticleSystem.h"

namespace gld {
namespace {

using testing::CountingRenderer;
using testing::TraceCapture;

// A frame of a 64 Hz clock: a power of two, so sums of frames are exact.
constexpr double kFrame = 1.0 / 64;

// Wraps the body in the root element and parses it. A body that does not parse fails the test
// through EXPECT_TRUE, but the caller still gets a usable inert configuration instead of a null
// pointer.
std::shared_ptr<const PexConfig> config(const std::string& body, const std::string& name = "test") {
    auto c = PexConfig::parse("<particleEmitterConfig>" + body + "</particleEmitterConfig>", name);
    EXPECT_TRUE(c) << body;
    return std::make_shared<const PexConfig>(c ? *c : PexConfig::inert(name));
}

// 64 particles a second, each living exactly half a second: one new particle every frame.
const std::string kSteady = R"(<maxParticles value="100"/><particleLifeSpan value="0.5"/><emissionRate value="64"/>
    <speed value="100"/><speedVariance value="50"/><angleVariance value="180"/>)";

// Keeps a system together with the number of COMPLETE events it has sent. The counter only moves
// once listen has been called on the object.
struct Counted {
    std::shared_ptr<PDParticleSystem> system;
    int completions = 0;
};

// The fixed default salt makes runs repeatable; passing std::nullopt leaves the system to tell
// itself apart from others of the same configuration.
Counted make(const std::string& body, std::optional<std::uint64_t> salt = 7) {
    Counted c;
    c.system = std::make_shared<PDParticleSystem>(config(body), Texture::fromBitmap(Bitmap(16, 16, 0xffffffffu)), salt);
    return c;
}

// The listener holds a reference to c, so call this only once the object is in its final place,
// and keep it there while the system can still complete. That is why make, which returns by value,
// does not do the listening itself.
void listen(Counted& c) {
    c.system->addEventListener(Event::COMPLETE, [&c](Event&) { ++c.completions; });
}

void run(PDParticleSystem& s, int frames) {
    for (int i = 0; i < frames; ++i) s.advanceTime(kFrame);
}

TEST(PDParticleSystemTest, EmitsAtItsRateFromTheMomentItStarts) {
    auto c = make(kSteady);
    run(*c.system, 3);
    EXPECT_EQ(c.system->numParticles(), 0) << "nothing before start";
    c.system->start();
    c.system->advanceTime(kFrame);
    // 64 a second over 1/64 s is one particle, and it appears in the very first frame rather than
    // after a full interval.
    EXPECT_EQ(c.system->numParticles(), 1);
    run(*c.system, 9);
    EXPECT_EQ(c.system->numParticles(), 10);
    // Each particle is aged by the part of the frame it has lived: the first one a whole frame.
    EXPECT_DOUBLE_EQ(c.system->particles().front().age, 10 * kFrame);
    // After half a second the oldest die as fast as new ones come: at the end of a frame the one
    // born 32 frames ago has just died, so 31 are alive.
    run(*c.system, 40);
    EXPECT_EQ(c.system->numParticles(), 31);
}

TEST(PDParticleSystemTest, DerivesItsRateFromCountAndLifespanUnlessOneIsGiven) {
    auto derived = make(R"(<maxParticles value="40"/><particleLifeSpan value="2"/>)");
    // The derived rate is count over lifespan: 40 / 2 = 20, then 100 / 2 = 50, then 100 / 4 = 25.
    EXPECT_DOUBLE_EQ(derived.system->emissionRate(), 20);
    derived.system->setMaxNumParticles(100);
    EXPECT_DOUBLE_EQ(derived.system->emissionRate(), 50);
    derived.system->setLifespan(4);
    EXPECT_DOUBLE_EQ(derived.system->emissionRate(), 25);
    // Setting a rate by hand ends the derivation: the later count of 200 leaves it at 7, just as a
    // rate from the document stays at 3 below.
    derived.system->setEmissionRate(7);
    derived.system->setMaxNumParticles(200);
    EXPECT_DOUBLE_EQ(derived.system->emissionRate(), 7);

    auto given = make(R"(<maxParticles value="40"/><particleLifeSpan value="2"/><emissionRate value="3"/>)");
    given.system->setMaxNumParticles(400);
    EXPECT_DOUBLE_EQ(given.system->emissionRate(), 3);
}

TEST(PDParticleSystemTest, DurationStopAndClearDecideWhenItCompletes) {
    // One particle a frame, each living 32 frames: the particle born in frame k dies in frame k + 32.
    struct Case {
        const char* what;
        std::function<void(PDParticleSystem&)> act;
        int completesInFrame;  // counted from the first advance after `act`; -1: never
    };
    const Case cases[] = {
        {"a duration of a quarter second", [](PDParticleSystem& s) { s.start(0.25); }, 15 + 32},
        {"the document's duration", [](PDParticleSystem& s) { s.start(); }, 7 + 32},
        {"stop lets the particles live out",
         [](PDParticleSystem& s) {
             s.start();
             run(s, 4);
             s.stop();
         },
         3 + 32 - 4},
        {"stop clearing",
         [](PDParticleSystem& s) {
             s.start();
             run(s, 4);
             // Clearing removes the particles without sending COMPLETE, so listeners must not
             // count on the event after a hard stop.
             s.stop(true);
         },
         -1},
        {"stopped while still empty",
         [](PDParticleSystem& s) {
             s.start();
             // With no particle ever born there is nothing to live out, and no completion is
             // reported.
             s.stop();
         },
         -1},
        {"never started", [](PDParticleSystem&) {}, -1},
    };
    for (const auto& tc : cases) {
        auto c = make(kSteady + R"(<duration value="0.125"/>)");
        listen(c);
        tc.act(*c.system);
        int completedIn = -1;
        // 200 frames go far beyond the latest expected completion (47), so a second COMPLETE would
        // also show up in the count below.
        for (int frame = 1; frame <= 200; ++frame) {
            c.system->advanceTime(kFrame);
            if (c.completions > 0 && completedIn < 0) completedIn = frame;
        }
        EXPECT_EQ(completedIn, tc.completesInFrame) << tc.what;
        EXPECT_EQ(c.completions, tc.completesInFrame < 0 ? 0 : 1) << tc.what;
        EXPECT_EQ(c.system->numParticles(), 0) << tc.what;
        EXPECT_FALSE(c.system->isEmitting()) << tc.what;
    }
}

TEST(PDParticleSystemTest, StartingAgainAfterCompletionArmsItAgain) {
    auto c = make(kSteady);
    listen(c);
    // One frame of emission gives a single particle, which is dead well within the 40 frames that
    // follow.
    c.system->start(kFrame);
    run(*c.system, 40);
    EXPECT_EQ(c.completions, 1);
    c.system->start(kFrame);
    run(*c.system, 40);
    EXPECT_EQ(c.completions, 2);
    // Restarting while it runs stretches the emission; it completes once.
    c.system->start(0.25);
    run(*c.system, 8);
    // Comes 8 frames into a 16-frame emission. The first run never completes by itself, so the
    // total rises by one, not two.
    c.system->start(0.25);
    run(*c.system, 100);
    EXPECT_EQ(c.completions, 3);
}

TEST(PDParticleSystemTest, ZeroNegativeAndEndlessDurationsEmitUntilStopped) {
    for (double d : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        auto c = make(kSteady);
        listen(c);
        c.system->start(d);
        // The first particles reach their half-second age early on, so 31 alive after ten seconds
        // means that births still balance deaths. An infinite or NaN duration must not upset the
        // countdown.
        run(*c.system, 640);  // ten seconds
        EXPECT_TRUE(c.system->isEmitting()) << d;
        EXPECT_EQ(c.system->numParticles(), 31) << d;
        EXPECT_EQ(c.completions, 0) << d;
    }
}

TEST(PDParticleSystemTest, NeverHoldsMoreThanItsCount) {
    // A far higher rate than the count allows, a long stall, then lowering the count.
    auto c = make(R"(<maxParticles value="50"/><particleLifeSpan value="3"/><emissionRate value="5000"/>)");
    c.system->start();
    // The rate asks for about 78 particles a frame, so the limit of 50 is hit in the first one.
    // The 10 s stall outlasts the 3 s lifespan: everything alive dies, and the system still comes
    // back full.
    for (double dt : {kFrame, kFrame, 0.5, kFrame, 10.0, kFrame}) {
        c.system->advanceTime(dt);
        EXPECT_LE(c.system->numParticles(), 50);
    }
    EXPECT_EQ(c.system->numParticles(), 50);
    c.system->setMaxNumParticles(20);
    // Lowering the count drops the surplus at once, without waiting for an advance.
    EXPECT_EQ(c.system->numParticles(), 20);
    run(*c.system, 10);
    EXPECT_EQ(c.system->numParticles(), 20);
    // The slots lost while full are not saved up: raising the count later fills at the rate only.
    c.system->setMaxNumParticles(1000);
    c.system->advanceTime(kFrame);
    // One frame's worth is 5000 / 64 = 78.125, rounded up to 79, so at most 99 in total. A
    // saved-up backlog would go well past that towards the new limit of 1000.
    EXPECT_LE(c.system->numParticles(), 20 + static_cast<int>(std::ceil(5000 * kFrame)));
    // A negative count acts as zero and empties the system.
    c.system->setMaxNumParticles(-3);
    EXPECT_EQ(c.system->numParticles(), 0);
}

TEST(PDParticleSystemTest, TheSameSeedAndSaltRepeatTheSameParticles) {
    const auto snapshot = [](std::uint64_t seed, std::optional<std::uint64_t> salt) {
        Random::seedAll(seed);
        auto c = make(kSteady, salt);
        c.system->start();
        run(*c.system, 30);
        std::vector<double> xs;
        // Folds both coordinates into one number, so a difference in either x or y shows when the
        // lists are compared.
        for (const auto& p : c.system->particles()) xs.push_back(p.x + 1000 * p.y);
        return xs;
    };
    EXPECT_EQ(snapshot(5, 11), snapshot(5, 11));
    EXPECT_NE(snapshot(5, 11), snapshot(6, 11));
    EXPECT_NE(snapshot(5, 11), snapshot(5, 12));
    // Without a salt, two systems of the same configuration differ from each other.
    EXPECT_NE(snapshot(5, std::nullopt), snapshot(5, std::nullopt));
    // The seed is global; a fixed one is put back so that later tests do not depend on the last
    // snapshot.
    Random::seedAll(1);
}

TEST(PDParticleSystemTest, LeavesTheRulesStreamAlone) {
    Random::seedAll(42);
    // A copy of the stream as it stands before the system exists. It advances separately, so a
    // single draw by the particles from the real one would put the two out of step in the
    // comparison below.
    Random expected = Random::rules();
    auto c = make(kSteady, std::nullopt);
    c.system->start();
    run(*c.system, 120);
    // Without any particles the comparison would prove nothing; the variances in the configuration
    // make sure that random numbers are really used.
    ASSERT_GT(c.system->numParticles(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::rules().nextU64(), expected.nextU64());
    Random::seedAll(1);
}

TEST(PDParticleSystemTest, MovesItsParticlesByTheDocumentsPhysics) {
    struct Case {
        const char* what;
        std::string body;
        double x, y;  // where the one particle is after one second
    };
    const Case cases[] = {
        {"straight at its speed", R"(<speed value="100"/><angle value="0"/>)", 100, 0},
        {"down at 90 degrees", R"(<speed value="50"/><angle value="90"/>)", 0, 50},
        // Gravity integrates in steps of a frame (v += g·dt, then x += v·dt).
        {"falling", R"(<gravity x="0" y="64"/>)", 0, 64 * 65.0 / 128},
        {"from the emitter position", R"(<sourcePosition x="30" y="-20"/>)", 30, -20},
    };
    for (const auto& tc : cases) {
        // The derived rate is only 1 / 5 a second, yet the one particle is born in the first frame
        // and aged by all of it. After 64 frames it has therefore lived exactly one second.
        auto c = make(tc.body + R"(<maxParticles value="1"/><particleLifeSpan value="5"/>)");
        c.system->start();
        run(*c.system, 64);
        ASSERT_EQ(c.system->numParticles(), 1) << tc.what;
        const PDParticle& p = c.system->particles()[0];
        EXPECT_NEAR(p.x, tc.x, 1e-6) << tc.what;
        EXPECT_NEAR(p.y, tc.y, 1e-6) << tc.what;
    }
}

TEST(PDParticleSystemTest, RadialEmittersTurnAroundTheEmitterWhileClosingIn) {
    auto c = make(R"(<emitterType value="1"/><maxParticles value="1"/><particleLifeSpan value="2"/>
        <maxRadius value="100"/><minRadius value="20"/><rotatePerSecond value="90"/><angle value="0"/>)");
    c.system->setEmitterPosition(400, 300);
    c.system->start();
    run(*c.system, 64);
    const PDParticle& p = c.system->particles()[0];
    // Halfway through its life: radius 60, a quarter turn on.
    EXPECT_NEAR(std::hypot(p.x - 400, p.y - 300), 60, 1e-6);
    // Radius halfway from 100 to 20 is 60. One second at 90 degrees a second puts the particle
    // straight above the emitter, at (400, 240).
    EXPECT_NEAR(p.x, 400, 1e-6);
    EXPECT_NEAR(p.y, 300 - 60, 1e-6);
}

TEST(PDParticleSystemTest, SizesColoursAndSpinRunFromStartToFinish) {
    auto c = make(R"(<maxParticles value="1"/><particleLifeSpan value="1"/>
        <startParticleSize value="10"/><finishParticleSize value="30"/>
        <startColor red="1" green="0" blue="0" alpha="1"/><finishColor red="0" green="0" blue="1" alpha="0"/>
        <rotationStart value="0"/><rotationEnd value="180"/>)");
    c.system->start();
    // 32 frames are half of the one-second life, so each value sits midway: size (10 + 30) / 2 =
    // 20, channels 0.5. Rotation is configured in degrees but stored in radians, so 90 degrees
    // reads as π / 2.
    run(*c.system, 32);
    const PDParticle& p = c.system->particles()[0];
    EXPECT_NEAR(p.size, 20, 1e-9);
    EXPECT_NEAR(p.r, 0.5, 1e-9);
    EXPECT_NEAR(p.b, 0.5, 1e-9);
    EXPECT_NEAR(p.a, 0.5, 1e-9);
    EXPECT_NEAR(p.rotation, std::numbers::pi / 2, 1e-9);
}

TEST(PDParticleSystemTest, TuningWhileRunningShapesTheParticlesBornAfterwards) {
    auto c = make(R"(<maxParticles value="1000"/><particleLifeSpan value="10"/><emissionRate value="64"/>
        <speed value="10"/><angle value="0"/><startParticleSize value="5"/><finishParticleSize value="5"/>)");
    c.system->start();
    run(*c.system, 4);
    c.system->setSpeed(200);
    c.system->setEmitAngle(90);
    c.system->setStartSize(40);
    c.system->setEndSize(40);
    c.system->setStartRotation(90);
    c.system->setEndRotation(90);
    c.system->setEmitterPosition(-50, 25);
    c.system->setSpeed(std::nan(""));  // ignored
    run(*c.system, 4);
    const auto& ps = c.system->particles();
    // At one birth a frame and a life of 10 s nothing has died yet, and the list is in order of
    // birth: entries 0 to 3 precede the tuning, 4 to 7 follow it.
    ASSERT_EQ(ps.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ps[i].velocityX, 10, 1e-9);
        EXPECT_EQ(ps[i].size, 5);
        EXPECT_EQ(ps[i].startX, 0);
    }
    for (int i = 4; i < 8; ++i) {
        EXPECT_NEAR(ps[i].velocityX, 0, 1e-9);
        // Shows the new speed and angle together: 90 degrees turns the whole speed into y. It also
        // shows that the NaN passed last left the 200 in place.
        EXPECT_NEAR(ps[i].velocityY, 200, 1e-9);
        EXPECT_EQ(ps[i].size, 40);
        EXPECT_NEAR(ps[i].rotation, std::numbers::pi / 2, 1e-9);
        EXPECT_EQ(ps[i].startX, -50);
        EXPECT_EQ(ps[i].startY, 25);
    }
    // The rate too, and by name as the game's tweens and scripts reach it.
    EXPECT_TRUE(c.system->setProperty("emissionRate", 128));
    EXPECT_TRUE(c.system->setProperty("emitterX", 5));
    run(*c.system, 4);
    // 128 a second is two births a frame, so four frames add 8 to the 8 already there.
    EXPECT_EQ(c.system->numParticles(), 16);
    EXPECT_EQ(c.system->getProperty("numParticles"), 16);
    EXPECT_EQ(c.system->getProperty("emitterX"), 5);
}

TEST(PDParticleSystemTest, DrawsAllItsParticlesInOneBatchEvenWhenHidden) {
    auto stage = Stage::create();
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    auto c = make(R"(<maxParticles value="2000"/><particleLifeSpan value="5"/><emissionRate value="64000"/>
        <blendFuncSource value="770"/><blendFuncDestination value="1"/><sourcePositionVariance x="400" y="300"/>)");
    layer->addChild(c.system);
    stage->juggler().add(c.system);
    c.system->start();
    // 64000 / 64 = 1000 births in one frame, so the second frame reaches the limit of 2000
    // exactly. Only the stage's juggler moves the system here.
    stage->juggler().advanceTime(kFrame);
    ASSERT_EQ(c.system->numParticles(), 1000);
    stage->juggler().advanceTime(kFrame);
    ASSERT_EQ(c.system->numParticles(), 2000);

    CountingRenderer r;
    stage->render(r);
    // All quads share one texture and one blend mode, so they must go out in a single call; a
    // change of state between particles would split it.
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.quads(), 2000u);
    EXPECT_EQ(r.calls[0].texture, c.system->texture()->source());
    EXPECT_EQ(BlendModes::name(r.calls[0].blend), "add");

    // Hidden, it still runs but draws nothing; a system without a picture draws nothing either.
    c.system->setVisible(false);
    // Starts a new recording; the calls of the earlier render would otherwise still be in the
    // list.
    r.beginFrame(0);
    stage->render(r);
    EXPECT_TRUE(r.calls.empty());
    stage->juggler().advanceTime(1.0);
    EXPECT_EQ(c.system->numParticles(), 2000);
    // Made visible again first, so that the missing texture alone explains the empty list.
    c.system->setVisible(true);
    c.system->setTexture(nullptr);
    r.beginFrame(0);
    stage->render(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST(PDParticleSystemTest, QuadsShowEachParticlesPlaceSizeAndColour) {
    auto stage = Stage::create();
    auto c = make(R"(<maxParticles value="1"/><particleLifeSpan value="10"/><startParticleSize value="32"/>
        <finishParticleSize value="32"/><startColor red="1" green="0.5" blue="0" alpha="0.5"/>
        <finishColor red="1" green="0.5" blue="0" alpha="0.5"/>)");
    c.system->setPosition(100, 50);  // the system's own place counts, as for any display object
    c.system->setEmitterPosition(10, 20);
    stage->addChild(c.system);
    c.system->start();
    c.system->advanceTime(kFrame);
    CountingRenderer r;
    stage->render(r);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Centre is the system's position plus the emitter's, 100 + 10 and 50 + 20. Half the size of
    // 32 goes to each side, with vertex 0 at the smallest corner and vertex 3 diagonally opposite.
    EXPECT_FLOAT_EQ(v[0].x, 110 - 16);
    EXPECT_FLOAT_EQ(v[0].y, 70 - 16);
    EXPECT_FLOAT_EQ(v[3].x, 110 + 16);
    EXPECT_FLOAT_EQ(v[3].y, 70 + 16);
    // Premultiplied: colour × opacity.
    EXPECT_EQ(v[0].r, 128);
    EXPECT_EQ(v[0].g, 64);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 128);
}

TEST(PDParticleSystemTest, ABadFileGivesAnInertSystemAndATrace) {
    // The process id keeps test runs that share a temporary directory from writing over each
    // other's files.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("pexsystem-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The text breaks off inside a tag. The stream is a temporary, so the file is closed and
    // complete on disk before it is read below.
    std::ofstream(dir / "garbled.pex") << "<particleEmitterConfig><speed value=";
    for (const char* name : {"garbled.pex", "absent.pex"}) {
        // Made anew for each file, so a message about the first cannot pass for one about the
        // second.
        TraceCapture trace;
        auto s = PDParticleSystem::fromFile(dir / name);
        ASSERT_TRUE(s);
        EXPECT_FALSE(trace.lines.empty()) << name;
        int completions = 0;
        s->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
        s->start();
        run(*s, 64);
        EXPECT_EQ(s->numParticles(), 0) << name;
        CountingRenderer r;
        DisplayRenderer d;
        d.begin(r);
        // The system is on no stage, so it is drawn directly, with an identity matrix and full
        // opacity.
        d.drawObject(*s, Matrix{}, 1, BlendModes::kNormal);
        d.end();
        EXPECT_TRUE(r.calls.empty());
        // A null configuration is inert too.
        PDParticleSystem none(nullptr);
        none.start();
        none.advanceTime(1);
        EXPECT_EQ(none.numParticles(), 0);
    }
}

TEST(PDParticleSystemTest, ACompletionListenerMayTakeTheSystemDown) {
    auto stage = Stage::create();
    auto c = make(kSteady);
    stage->addChild(c.system);
    stage->juggler().add(c.system);
    // Watches without owning, to find out whether the system is really destroyed.
    std::weak_ptr<PDParticleSystem> watch = c.system;
    PDParticleSystem* raw = c.system.get();
    Stage* st = stage.get();
    // Captures raw pointers: a shared pointer stored in the system's own listener would keep the
    // system alive for ever. The listener may release the last owner while advanceTime is still
    // running, and the system has to survive until that call returns. Nothing touches raw after
    // removeFromParent.
    c.system->addEventListener(Event::COMPLETE, [raw, st](Event&) {
        st->juggler().remove(raw);
        raw->removeFromParent(true);
    });
    c.system->start(0.1);
    // Gives up the test's own reference, so that being taken off the stage can end the system's
    // life.
    c.system.reset();
    // 0.1 s of emission and half a second of life are over after about 38 frames; the remaining
    // ones show that the juggler copes once the system is gone.
    for (int i = 0; i < 100; ++i) stage->juggler().advanceTime(kFrame);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->juggler().size(), 0u);
}

TEST(PDParticleSystemTest, IgnoresTimeThatIsNotAForwardStep) {
    auto c = make(kSteady);
    c.system->start();
    // None of these steps may emit or disturb the system's internal time: the ordinary frame that
    // follows gives exactly one particle, as it would straight after start.
    for (double dt : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) c.system->advanceTime(dt);
    EXPECT_EQ(c.system->numParticles(), 0);
    c.system->advanceTime(kFrame);
    EXPECT_EQ(c.system->numParticles(), 1);
}

}  // namespace
}  // namespace gld
