#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GeometryRecorder.h"
#include "MountedFaceOff.h"
#include "RawQuadsFloor.h"

#include "game/characters/Character.h"
#include "game/characters/CharacterObject.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/LibrarySkeletonFactory.h"
#include "platform/base/AssetPath.h"
#include "platform/display/Stage.h"
#include "platform/loop/VirtualClock.h"
#include "platform/render/Png.h"
#include "platform/render/SdlSoftwareRenderer.h"
#include "platform/skeleton/WorldClock.h"

namespace {

using namespace gld;

void setUpGame() { MountedFaceOff::setUpGame(); }

std::shared_ptr<CharacterObject> knight() {
    auto k = CharacterObject::create(false, "Bench Knight", 1, true);
    k->characterScale = 1;
    return k;
}

void BM_FiveSetsReadThroughTheFactory(benchmark::State& state) {
    setUpGame();
    for (auto _ : state) {
        LibrarySkeletonFactory f;
        for (std::string_view name : Assets::skeletonFiles())
            f.addSkeletonData(name, assetPath("skeletons/" + std::string(name)));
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

// The mounted face-off's logic a frame: two jousters, two shadows and two horses, the riders seated
// on the saddles every frame, one side mirrored.
void BM_MountedFaceOffLogicPerFrame(benchmark::State& state) {
    MountedFaceOff faceOff;
    for (auto _ : state) {
        faceOff.step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MountedFaceOffLogicPerFrame)->Unit(benchmark::kMicrosecond);

// The face-off drawn through the display tree and SdlRenderer on SDL's software renderer (an
// 800 × 600 surface; no display needed), frame by frame against the floor on the same renderer in
// the same loop, so a busy machine slows both alike. The reported time is the face-off's frame;
// the counters:
//   quads            the quads the face-off's frame draws (every part picture is one)
//   draw_calls       SDL_RenderGeometry calls a frame
//   floor_ms         the raw floor for as many quads: the shared raw program's frame of rotated,
//                    alpha-blended 32 × 32 quads in one call
//   x_floor          the face-off's frame over floor_ms (target at most 1.25)
//   same_quads_ms    the floor drawing the face-off's own triangles in one call with one texture
//                    (the same pixels filled; what is left over it is the cost of the calls)
//   x_same_quads     the face-off's frame over same_quads_ms
//   clear_ms         the floor's frame with no quads (clearing and finishing the canvas)
//   px_x_floor       the pixels the rasteriser visits (triangles' bounding boxes) for the face-off
//                    over those for the floor's quads
void BM_MountedFaceOffDrawnAgainstTheFloor(benchmark::State& state) {
    MountedFaceOff faceOff;
    for (int i = 0; i < 120; ++i) faceOff.step();  // the horses have faded in, the riders sit
    SdlSoftwareRenderer ours(800, 600);
    RawQuadsFloor floor;
    if (!floor.valid() || ours.width() == 0) {
        state.SkipWithError("no software renderer");
        for (auto _ : state) {
        }
        return;
    }
    GeometryRecorder recorder;
    recorder.beginFrame(0);
    faceOff.stage().render(recorder);
    const int quads = static_cast<int>(recorder.indices().size() / 6);

    // GLD_FACEOFF_SHOT=<file.png> keeps a picture of the frame measured, to look at.
    if (const char* shot = std::getenv("GLD_FACEOFF_SHOT")) {
        ours.beginFrame(0xff1e3c5a);
        faceOff.stage().render(ours);
        ours.endFrame();
        savePng(ours.snapshot(), shot);
    }

    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double oursMs = 0, floorMs = 0, sameMs = 0, clearMs = 0;
    int frame = 0;
    // Warm-up: pictures uploaded, buffers grown.
    ours.beginFrame(0xff1e3c5a);
    faceOff.stage().render(ours);
    ours.endFrame();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.beginFrame(0xff1e3c5a);
        faceOff.stage().render(ours);
        ours.endFrame();
        const auto t1 = Clock::now();
        floor.drawRotatedQuads(quads, frame++);
        const auto t2 = Clock::now();
        floor.drawTriangles(recorder.vertices(), recorder.indices());
        const auto t3 = Clock::now();
        floor.drawTriangles({}, {});
        const auto t4 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        oursMs += ms(t1 - t0);
        floorMs += ms(t2 - t1);
        sameMs += ms(t3 - t2);
        clearMs += ms(t4 - t3);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["quads"] = quads;
    state.counters["draw_calls"] = ours.drawCalls();
    state.counters["textures"] = recorder.textures();
    state.counters["floor_ms"] = floorMs / n;
    state.counters["x_floor"] = floorMs > 0 ? oursMs / floorMs : 0;
    state.counters["same_quads_ms"] = sameMs / n;
    state.counters["x_same_quads"] = sameMs > 0 ? oursMs / sameMs : 0;
    state.counters["clear_ms"] = clearMs / n;
    const double floorPixels = GeometryRecorder::boxedPixels(floor.quadVertices(), floor.quadIndices(), 800, 600);
    state.counters["px_x_floor"] = floorPixels > 0 ? recorder.boxedPixels(800, 600) / floorPixels : 0;
    state.SetLabel(ours.name());
}
BENCHMARK(BM_MountedFaceOffDrawnAgainstTheFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
