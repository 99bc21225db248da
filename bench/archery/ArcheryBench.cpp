// The archery duel's costs:
//   PointTest: one grass-line hit test of the land (what an arrow asks every frame).
//   BusiestFrame: the logic of a frame with an arrow in flight: its step and turn, the point test,
//     the distance to the apple, the camera's glide and clamp, and the trail following it.
//   HillsideDraw: the land's ground (rock polygon and grass line) drawn at one camera offset on
//     SDL's software renderer, with the number of triangles it sends.
//   ColdOpen: the land built from nothing (surface, both ground textures rasterised, props and fort
//     and apple rasterised into an empty pool) and both archers built and dressed.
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
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "game/toolkit/TexturePack.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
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

void BM_HillsideDraw(benchmark::State& state) {
    setUp();
    auto stage = Stage::create();
    auto land = std::make_shared<Wilderness>();
    stage->addChild(land->tiles);
    land->tiles->setX(-1500);
    auto renderer = SoftwareRenderer::create(800, 600);
    for (auto _ : state) {
        renderer->beginFrame(0xff1c2340);
        stage->render(*renderer);
        renderer->endFrame();
    }
    state.counters["fillTriangles"] = static_cast<double>(land->landFill->triangles().size() / 3);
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

}  // namespace

BENCHMARK_MAIN();
