#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/Horse.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Jouster.h"
#include "game/characters/JousterShadow.h"
#include "game/core/GlobalVars.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/loop/VirtualClock.h"
#include "platform/skeleton/WorldClock.h"

namespace {

using namespace gld;

void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    Trace::setQuiet(true);
    GlobalVars::reset();
    tomeOfKnowledge::setupTome();
    installCharacterSeams();
    Assets::setFactoryMaker(&LibrarySkeletonFactory::make);
    Assets::setupFactories();
}

std::shared_ptr<CharacterObject> knight() {
    auto k = CharacterObject::create(false, "Bench Knight", 1, true);
    k->characterScale = 1;
    return k;
}

void BM_FiveSetsReadThroughTheFactory(benchmark::State& state) {
    setUpGame();
    for (auto _ : state) {
        LibrarySkeletonFactory f;
        for (std::string_view name : Assets::skeletonFiles()) f.addSkeletonData(name, assetPath("skeletons/" + std::string(name)));
        benchmark::DoNotOptimize(f.library().sets().size());
    }
}
BENCHMARK(BM_FiveSetsReadThroughTheFactory)->Unit(benchmark::kMillisecond);

void BM_KnightFigureBuiltAndDressedCached(benchmark::State& state) {
    setUpGame();
    auto stage = Stage::create();
    auto k = knight();
    VirtualClock clock;
    auto world = std::make_shared<WorldClock>(clock);
    for (auto _ : state) {
        auto f = Character::make<Character>(k);
        f->setWorldClock(world);
        stage->addChild(f);
        benchmark::DoNotOptimize(f->armature().get());
        f->killMe();
    }
}
BENCHMARK(BM_KnightFigureBuiltAndDressedCached)->Unit(benchmark::kMicrosecond);

void BM_KnightFigureBuiltAndDressedCold(benchmark::State& state) {
    setUpGame();
    auto stage = Stage::create();
    auto k = knight();
    VirtualClock clock;
    auto world = std::make_shared<WorldClock>(clock);
    for (auto _ : state) {
        state.PauseTiming();
        Assets::resetFactories();
        Assets::setupFactories();
        state.ResumeTiming();
        auto f = Character::make<Character>(k);
        f->setWorldClock(world);
        stage->addChild(f);
        benchmark::DoNotOptimize(f->armature().get());
        state.PauseTiming();
        f->killMe();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnightFigureBuiltAndDressedCold)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OneKnightsLogicPerFrame(benchmark::State& state) {
    setUpGame();
    auto stage = Stage::create();
    VirtualClock clock;
    auto world = std::make_shared<WorldClock>(clock);
    auto f = Character::make<Character>(knight());
    f->setWorldClock(world);
    stage->addChild(f);
    f->animate("Attack6", true);
    for (auto _ : state) {
        clock.advance();
        stage->advanceFrame(1.0 / 60);
        benchmark::DoNotOptimize(f->getBonePoint("head", stage.get()));
    }
}
BENCHMARK(BM_OneKnightsLogicPerFrame)->Unit(benchmark::kMicrosecond);

// The mounted face-off: two jousters, two shadows and two horses, the riders seated on the saddles
// every frame, one side mirrored.
void BM_MountedFaceOffLogicPerFrame(benchmark::State& state) {
    setUpGame();
    auto stage = Stage::create();
    VirtualClock clock;
    auto world = std::make_shared<WorldClock>(clock);
    struct Side {
        std::shared_ptr<Horse> horse;
        std::shared_ptr<Jouster> rider;
        std::shared_ptr<JousterShadow> shadow;
    };
    std::vector<Side> sides(2);
    for (int i = 0; i < 2; ++i) {
        Side& s = sides[static_cast<std::size_t>(i)];
        auto k = knight();
        s.horse = std::make_shared<Horse>(HorseObject::create());
        s.rider = Character::make<Jouster>(k);
        s.shadow = Character::make<JousterShadow>(k);
        s.shadow->setShadowCaster(s.rider);
        s.horse->setWorldClock(world);
        s.rider->setWorldClock(world);
        s.shadow->setWorldClock(world);
        stage->addChild(s.shadow);
        stage->addChild(s.horse);
        stage->addChild(s.rider);
        s.horse->setPosition(i ? 600 : 200, 470);
        s.horse->setScaleX(i ? -1 : 1);
        s.rider->setScaleX(i ? -1 : 1);
        s.horse->animate("run");
        s.rider->animate("RidingHorse");
    }
    for (auto _ : state) {
        clock.advance();
        stage->advanceFrame(1.0 / 60);
        for (Side& s : sides) {
            if (const auto seat = s.horse->getBonePoint("saddle", stage.get())) s.rider->setPosition(seat->x, seat->y);
            s.rider->setRotation(s.horse->getBoneRotation("saddle", stage.get()));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MountedFaceOffLogicPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
