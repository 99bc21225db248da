#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "game/toolkit/QuibParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {

using testing::PackTest;
using testing::TraceCapture;

// A particle that drifts one unit right a frame and dies after `life` steps. Its state records
// where its image stood when it was made, and how many steps it has had.
QuibParticles::BehaviourPtr drifting(int life, std::vector<Point>* madeAt = nullptr) {
    return QuibParticles::makeBehaviour(
        [life, madeAt](Image& img) {
            if (madeAt) madeAt->push_back({img.x(), img.y()});
            Value s = Value::object();
            s.set("x", img.x());
            s.set("y", img.y());
            s.set("left", life);
            return s;
        },
        [](Image& img, Value& s) {
            const double x = s.get("x").toNumber() + 1;
            s.set("x", x);
            img.setPosition(x, s.get("y").toNumber());
            const std::int64_t left = s.get("left").toInt() - 1;
            s.set("left", static_cast<int>(left));
            return left > 0;
        });
}

class QuibParticlesTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        stage = Stage::create();
        layer = QuibParticles::init(true);
        stage->addChild(layer);
        layer->addEventListener(Event::COMPLETE, [this](Event&) { completedAt.push_back(frame); });
    }
    void TearDown() override {
        QuibParticles::releaseLayers();
        layer.reset();
        stage.reset();
        PackTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            stage->advanceFrame();
        }
    }
    static std::shared_ptr<TexturePack> pack(int n) {
        return TexturePack::getTexturePack(QuibParticles::kPool, QuibParticles::kSequence + std::to_string(n));
    }
    // Every record's batch is the layer's child of the same index.
    void expectChildrenMatchRecords() const {
        const auto& records = layer->batch_properties();
        ASSERT_EQ(layer->numChildren(), static_cast<int>(records.size()));
        for (std::size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(layer->getChildAt(static_cast<int>(i)).get(), records[i].batch.get()) << i;
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<QuibParticles> layer;
    int frame = 0;
    std::vector<int> completedAt;
};

TEST_F(QuibParticlesTest, OneBatchPerPictureAndBehaviour) {
    std::vector<Point> madeAt;
    const auto sparks = drifting(10, &madeAt), smoke = drifting(10);
    layer->addParticles(3, sparks, {10, 20}, 3);
    // A new kind is filled at once: one copy of its image per particle, at the origin.
    ASSERT_EQ(layer->batch_properties().size(), 1u);
    EXPECT_EQ(layer->batch_properties()[0].batch->numQuads(), 3);
    EXPECT_TRUE(layer->running());

    layer->addParticles(3, sparks, {50, 60}, 2, "add");   // same kind: its blend mode stays
    layer->addParticles(3, smoke, {0, 0}, 1);             // another behaviour: a second batch
    layer->addParticles(4, sparks, {0, 0}, 1, "screen");  // another picture: a third

    const auto& records = layer->batch_properties();
    ASSERT_EQ(records.size(), 3u);
    expectChildrenMatchRecords();
    EXPECT_EQ(records[0].particles.size(), 5u);
    EXPECT_EQ(records[0].blendMode, "normal");
    EXPECT_EQ(records[0].img->x(), 50);  // moved to the last origin
    EXPECT_EQ(records[0].batch->numQuads(), 3) << "a known kind is drawn from the next frame";
    EXPECT_EQ(records[1].behaviour, smoke);
    EXPECT_EQ(records[2].pFrame, 4);
    EXPECT_EQ(records[2].blendMode, "screen");
    EXPECT_EQ(madeAt, (std::vector<Point>{{10, 20}, {10, 20}, {10, 20}, {50, 60}, {50, 60}, {0, 0}}));

    // Picture n is frame n alone, without a margin: the texture is exactly the frame's size,
    // the image has its registration point at its place, and both kinds of picture 3 share it.
    const auto tp = pack(3);
    ASSERT_TRUE(tp);
    ASSERT_TRUE(pack(4));
    EXPECT_EQ(records[0].img->texture()->width(), tp->source_width);
    EXPECT_EQ(records[0].img->texture()->height(), tp->source_height);
    EXPECT_GT(tp->source_width, 0);
    EXPECT_LE(tp->source_width, 64);
    EXPECT_EQ(records[0].img->texture()->source(), records[1].img->texture()->source());
    EXPECT_NE(records[0].img.get(), records[1].img.get());
    EXPECT_EQ(stage->hitTest({50, 60}), stage.get()) << "the layer ignores touches";
}

TEST_F(QuibParticlesTest, EachFrameRefillsTheBatchesAndDropsTheDead) {
    const auto shortLived = drifting(2), longLived = drifting(4);
    layer->addParticles(1, shortLived, {100, 100}, 2);
    layer->addParticles(2, longLived, {0, 0}, 1);
    layer->addParticles(2, longLived, {0, 30}, 1);
    const auto longBatch = layer->batch_properties()[1].batch;

    frames(1);
    ASSERT_EQ(layer->batch_properties().size(), 2u);
    EXPECT_EQ(layer->batch_properties()[0].batch->numQuads(), 2);
    EXPECT_EQ(longBatch->numQuads(), 2);
    // Each copy stands where the behaviour put the image for that particle.
    EXPECT_EQ(longBatch->bounds().x, layer->batch_properties()[1].img->bounds().x);
    const auto firstBounds = longBatch->bounds();
    EXPECT_GT(firstBounds.height, layer->batch_properties()[1].img->bounds().height) << "two copies, 30 apart";

    // Frame 2: the short-lived kind dies and goes in that frame; the long-lived batch moves to
    // index 0 and still gets its step in the same pass.
    frames(1);
    ASSERT_EQ(layer->batch_properties().size(), 1u);
    expectChildrenMatchRecords();
    EXPECT_EQ(layer->batch_properties()[0].batch, longBatch);
    EXPECT_EQ(longBatch->bounds().x, firstBounds.x + 1);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_TRUE(pack(1)) << "the pool stays while any batch runs";

    // Frame 4: the last particles die; the layer goes idle, deletes the pool and completes then.
    frames(1);
    EXPECT_TRUE(completedAt.empty());
    frames(1);
    EXPECT_EQ(completedAt, std::vector<int>{4});
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(layer->running());
    EXPECT_FALSE(pack(1));
    EXPECT_FALSE(pack(2));
    frames(3);
    EXPECT_EQ(completedAt, std::vector<int>{4}) << "an idle layer sends nothing";

    // Starting over draws the picture again.
    layer->addParticles(1, shortLived, {0, 0}, 1);
    EXPECT_TRUE(pack(1));
    EXPECT_TRUE(layer->running());
    frames(2);
    EXPECT_EQ(completedAt, (std::vector<int>{4, 9}));
}

TEST_F(QuibParticlesTest, VolumeZeroMakesAnEmptyBatchRemovedNextFrame) {
    layer->addParticles(5, drifting(3), {0, 0}, 0);
    ASSERT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(layer->batch_properties()[0].batch->numQuads(), 0);
    frames(1);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(completedAt, std::vector<int>{1});
}

TEST_F(QuibParticlesTest, TheFrontAndBackLayers) {
    const auto b = drifting(1);
    QuibParticles::releaseLayers();
    TraceCapture trace;
    QuibParticles::addParticlesToFront(1, b, {0, 0}, 1);
    EXPECT_EQ(trace.count("before init(true)"), 1);
    EXPECT_FALSE(pack(1)) << "nothing drawn either";

    const auto back = QuibParticles::init(false);
    QuibParticles::addParticlesToFront(1, b, {0, 0}, 1);  // still no front layer
    EXPECT_EQ(trace.count("before init(true)"), 2);
    EXPECT_EQ(back->numParticles(), 0);

    const auto front = QuibParticles::init(true);
    EXPECT_EQ(QuibParticles::front(), front);
    EXPECT_EQ(QuibParticles::back(), back);
    EXPECT_NE(front, layer) << "init replaces the layer kept before";
    QuibParticles::addParticlesToFront(1, b, {0, 0}, 2);
    EXPECT_EQ(front->numParticles(), 2);
    EXPECT_EQ(back->numParticles(), 0);
    EXPECT_EQ(layer->numParticles(), 0);
}

TEST_F(QuibParticlesTest, BadCallsTraceAndTheGameGoesOn) {
    TraceCapture trace;
    layer->addParticles(1, nullptr, {0, 0}, 5);
    layer->addParticles(1, std::make_shared<const QuibParticles::Behaviour>(), {0, 0}, 5);
    EXPECT_EQ(trace.count("without a behaviour"), 2);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(layer->running());

    // A picture the clip lacks shows nothing, but its particles run and die as any others.
    struct Case {
        int pFrame;
    } cases[] = {{0}, {-3}, {999}};
    for (const Case& c : cases) layer->addParticles(c.pFrame, drifting(2), {0, 0}, 1);
    EXPECT_EQ(trace.count("has no frame"), 3);
    EXPECT_EQ(layer->numChildren(), 3);
    for (const auto& r : layer->batch_properties()) EXPECT_TRUE(r.img->texture()->isEmpty());

    // A behaviour that throws kills its particle only.
    const auto throwing = QuibParticles::makeBehaviour(
        [](Image&) { return Value(1); }, [](Image&, Value&) -> bool { throw std::runtime_error("boom"); });
    layer->addParticles(2, throwing, {0, 0}, 2);
    layer->addParticles(3, drifting(3), {0, 0}, 1, "no-such-blend");
    frames(1);
    EXPECT_TRUE(trace.any("boom"));
    EXPECT_EQ(layer->numChildren(), 4);
    frames(2);
    EXPECT_EQ(completedAt, std::vector<int>{3});
}

TEST_F(QuibParticlesTest, BehavioursMayChangeTheLayerDuringThePass) {
    // A spawner adds one particle of its own kind in its first step; a later kind's first step
    // disposes the layer. Neither may touch freed records or batches.
    QuibParticles::BehaviourPtr spawnerRef;
    int spawned = 0;
    spawnerRef = QuibParticles::makeBehaviour([](Image&) { return Value(2); },
                                              [this, &spawnerRef, &spawned](Image&, Value& s) {
                                                  if (spawned++ == 0) layer->addParticles(1, spawnerRef, {0, 0}, 1);
                                                  s = Value(s.toInt() - 1);
                                                  return s.toInt() > 0;
                                              });
    layer->addParticles(1, spawnerRef, {0, 0}, 1);
    frames(1);
    EXPECT_EQ(layer->numParticles(), 2) << "the survivor and the newcomer";
    EXPECT_EQ(layer->batch_properties()[0].particles[1].toInt(), 2) << "the newcomer comes after the survivor";

    const auto wrecker = QuibParticles::makeBehaviour([](Image&) { return Value(); },
                                                      [this](Image&, Value&) {
                                                          layer->dispose();
                                                          return true;
                                                      });
    layer->addParticles(2, wrecker, {0, 0}, 3);
    frames(1);
    EXPECT_TRUE(layer->isDisposed());
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_TRUE(layer->batch_properties().empty());
    EXPECT_FALSE(layer->running());

    // A layer dropped from the tree with particles running is simply gone.
    auto other = QuibParticles::init(true);
    stage->addChild(other);
    other->addParticles(1, drifting(100), {0, 0}, 5);
    std::weak_ptr<QuibParticles> watched = other;
    stage->removeChild(other.get());
    other.reset();
    QuibParticles::releaseLayers();
    EXPECT_TRUE(watched.expired());
    frames(2);
}

}  // namespace
}  // namespace gld
