// The archery duel's costs:
//   PointTest: one grass-line hit test of the land (what an arrow asks every frame).
//   BusiestFrame: the logic of a frame with an arrow in flight: its step and turn, the point test,
//     the distance to the apple, the camera's glide and clamp, and the trail following it.
//   HillsideDraw: the land's ground (rock polygon and grass line) drawn at one camera offset on
//     SDL's software renderer, with the number of triangles it sends.
//   ColdOpen: the land built from nothing (surface, both ground textures rasterised, props and fort
//     and apple rasterised into an empty pool) and both archers built and dressed.
//   GroundTexture: the rock (0) and the grass (1) rasterised over white at their sizes.
//   ColdLand: the land alone, as in ColdOpen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/characters/Archer.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/contests/ArcheryRules.h"
#include "game/contests/Wilderness.h"
#include "game/core/GlobalVars.h"
#include "game/core/snippets.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "game/toolkit/TexturePack.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipRaster.h"
#include "platform/display/Image.h"
#include "platform/display/Polygon.h"
#include "platform/display/Stage.h"
#include "platform/display/Stroke.h"
#include "platform/particles/PDParticleSystem.h"
#include "platform/particles/PexLibrary.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/text/FontRegistry.h"

namespace {

using namespace gld;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    Trace::setQuiet(true);
    FontRegistry::shared().ensureRegistered();
    TexturePack::setContextReady(true);
    GlobalVars::reset();
    tomeOfKnowledge::setupTome();
    installCharacterSeams();
    Assets::setFactoryMaker(&LibrarySkeletonFactory::make);
    Assets::setupFactories();
    Random::seedAll(1);
}

void BM_PointTest(benchmark::State& state) {
    setUp();
    auto land = std::make_shared<Wilderness>();
    double x = 0;
    for (auto _ : state) {
        x = x >= 3990 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(land->getCollision({x, 420 + std::fmod(x, 120)}));
    }
}
BENCHMARK(BM_PointTest)->Unit(benchmark::kMicrosecond);

void BM_BusiestFrame(benchmark::State& state) {
    setUp();
    auto stage = Stage::create();
    auto land = std::make_shared<Wilderness>();
    stage->addChild(land);
    auto arrow = std::make_shared<Image>(Texture::fromBitmap(Bitmap(60, 12, 0xff8a5a2bu)));
    land->addChild(arrow);
    PexLibrary library(assetPath("particles"), false);
    auto picture = loadPng(assetPath("particles/particle23.png"));
    auto trail = std::make_shared<PDParticleSystem>(
        library.find("particleArrowTrail"), Texture::fromBitmap(picture ? std::move(*picture) : Bitmap(16, 16)), 1);
    trail->setMaxNumParticles(10000);
    trail->setEmissionRate(100);
    stage->addChild(trail);
    trail->start();
    const Point from{land->heroPoint.x, land->heroPoint.y - ArcheryRules::kLaunchAbove};
    ArrowFlight a = ArcheryRules::launch({-120, -140}, from.x, from.y);
    const double width = land->getBounds(land.get()).width;
    for (auto _ : state) {
        ArcheryRules::step(a);
        arrow->setRotation(ArcheryRules::rotation(a.vx, a.vy));
        arrow->setPosition(a.x, a.y);
        const bool landed = a.y >= ArcheryRules::kFloorY || (a.life > 1 && land->getCollision({a.x, a.y}));
        benchmark::DoNotOptimize(snippets::findDistance(a.x, a.y, land->targetPoint.x, land->targetPoint.y));
        const Point s{a.x + land->x(), a.y};
        trail->setEmitterPosition(s.x, s.y);
        trail->setEmitAngle(-arrow->rotation() * 180 / 3.141592653589793);
        land->setX(std::clamp(land->x() + (400 - s.x) * 0.1, -(width - 1000), 0.0));
        trail->advanceTime(1.0 / 60);
        if (landed) a = ArcheryRules::launch({-120.0 + a.life % 7, -140}, from.x, from.y);
    }
    state.counters["particles"] = trail->numParticles();
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);

// Forwards to a renderer and counts the triangles sent, for comparing with the raw floor.
class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(Renderer& inner) : inner_(inner) {}
    std::string name() const override { return inner_.name(); }
    void beginFrame(std::uint32_t clearArgb) override {
        triangles = 0;
        inner_.beginFrame(clearArgb);
    }
    void endFrame() override { inner_.endFrame(); }
    void setView(const ViewTransform& view) override { inner_.setView(view); }
    ViewTransform view() const override { return inner_.view(); }
    void drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, BlendModes::Id blend) override {
        triangles += static_cast<int>(indices.size() / 3);
        inner_.drawTriangles(texture, vertices, indices, blend);
    }
    void flush() override { inner_.flush(); }
    void pushTarget(const std::shared_ptr<TextureSource>& target, bool clear) override {
        inner_.pushTarget(target, clear);
    }
    void popTarget() override { inner_.popTarget(); }
    void setClip(float x, float y, float w, float h) override { inner_.setClip(x, y, w, h); }
    int drawCalls() const override { return inner_.drawCalls(); }
    int triangles = 0;

private:
    Renderer& inner_;
};

void BM_HillsideDraw(benchmark::State& state) {
    setUp();
    auto stage = Stage::create();
    auto land = std::make_shared<Wilderness>();
    stage->addChild(land->tiles);
    land->tiles->setX(-1500);
    auto software = SoftwareRenderer::create(800, 600);
    CountingRenderer renderer(*software);
    for (auto _ : state) {
        renderer.beginFrame(0xff1c2340);
        stage->render(renderer);
        renderer.endFrame();
    }
    state.counters["triangles"] = renderer.triangles;
    state.counters["drawCalls"] = renderer.drawCalls();
}
BENCHMARK(BM_HillsideDraw)->Unit(benchmark::kMillisecond);

void BM_ColdOpen(benchmark::State& state) {
    setUp();
    auto stage = Stage::create();
    auto hero = CharacterObject::create(true, "Percival", 1, false);
    hero->bow = 3;
    hero->battleType = "archery";
    auto villain = CharacterObject::create(false, "", 1, true);
    villain->bow = 2;
    villain->equippedWeapon = "bow";
    for (auto _ : state) {
        auto land = std::make_shared<Wilderness>();
        stage->addChild(land);
        for (const auto& record : {hero, villain}) {
            auto figure = Character::make<Archer>(record);
            figure->setPosition(land->heroPoint.x, land->heroPoint.y);
            land->addChildAt(figure, std::max(0, land->numChildren() - 3));
        }
        benchmark::DoNotOptimize(land->numChildren());
        state.PauseTiming();
        land->killMe();
        TexturePack::deleteTexturePack(Wilderness::kPool);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdOpen)->Unit(benchmark::kMillisecond);

// Each ground texture rasterised over white at its size.
void BM_GroundTexture(benchmark::State& state) {
    setUp();
    const char* name = state.range(0) == 0 ? "RockMC" : "GrassMC";
    const int side = state.range(0) == 0 ? Wilderness::kRockSide : Wilderness::kGrassSide;
    for (auto _ : state) {
        DrawnClip clip = DrawnClip::make(name);
        benchmark::DoNotOptimize(ClipRaster::overWhite(clip.clip(), side, side));
    }
}
BENCHMARK(BM_GroundTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The land alone, its props' pool emptied each time.
void BM_ColdLand(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        auto land = std::make_shared<Wilderness>();
        benchmark::DoNotOptimize(land->numChildren());
        state.PauseTiming();
        land->killMe();
        TexturePack::deleteTexturePack(Wilderness::kPool);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdLand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
