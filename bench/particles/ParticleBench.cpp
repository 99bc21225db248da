// The cost of a frame with the snow at its 2,000 particles and two more effects running (a fire
// and a confetti fountain), on the stage as the game shows them:
//   BM_Logic            the animation clock's advance of the three systems (budget 1.5 ms)
//   BM_DrawSoftware     drawing the frame through SdlRenderer on SDL's software renderer
//   BM_DrawSoftware32   the same with every particle drawn 32 × 32, to set beside the raw floor
//   BM_DrawAccelerated  the same on an accelerated renderer, when there is a display
//   BM_Layer*           the same frame as the game makes it: the snow started on a PDParticleLayer
//                       (its quads 32 × 32) with two drawn special effects playing beside it, an
//                       explosion and a firework, each started again as soon as it has gone; logic
//                       is the animation clock plus the tick tweens' two ticks
// The floor is the shared raw program, the same number of 32 × 32 quads sent straight to SDL:
//   build-x/bench/particles/particles_raw_sdl_quads <quads counter> 200 software
// Drawing should stay within 1.25 × that floor on the same renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/core/GlobalVars.h"
#include "game/btween/BTween.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/PDParticleSystem.h"
#include "platform/particles/PexLibrary.h"
#include "platform/render/Png.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace {

using namespace gld;

std::shared_ptr<Texture> picture(int n) {
    auto bitmap = loadPng(assetPath("particles/particle" + std::to_string(n) + ".png"));
    return Texture::fromBitmap(bitmap ? std::move(*bitmap) : Bitmap(64, 64, 0xffffffffu));
}

struct Scene {
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<PDParticleSystem> snow, fire, confetti;

    explicit Scene(bool uniform32 = false) {
        Trace::setQuiet(true);
        PexLibrary library(assetPath("particles"), false);
        auto layer = std::make_shared<Sprite>();
        stage->addChild(layer);
        stage->setColor(0x1c2340);
        const auto add = [&](const char* name, int pic, double x, double y, std::uint64_t salt) {
            auto s = std::make_shared<PDParticleSystem>(library.find(name), picture(pic), salt);
            s->setEmitterPosition(x, y);
            if (uniform32) {
                s->setStartSize(32);
                s->setStartSizeVariance(0);
                s->setEndSize(32);
                s->setEndSizeVariance(0);
            }
            layer->addChild(s);
            stage->juggler().add(s);
            s->start();
            return s;
        };
        snow = add("particleSnowStorm", 27, 400, 0, 1);
        snow->setMaxNumParticles(2000);
        snow->setEmissionRate(400);  // fills the whole budget and keeps it full
        fire = add("particleFire", 24, 200, 520, 2);
        confetti = add("particleConfetti", 2, 600, 610, 3);
        for (int i = 0; i < 60 * 12; ++i) logic();
    }
    void logic() { stage->juggler().advanceTime(1.0 / 60.0); }
    int particles() const { return snow->numParticles() + fire->numParticles() + confetti->numParticles(); }
    // Particles whose centre lies on the 800 × 600 stage (the rest cost the renderer little).
    int onStage() const {
        int n = 0;
        for (const auto* s : {snow.get(), fire.get(), confetti.get()})
            for (const auto& p : s->particles()) n += p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600;
        return n;
    }
};

void counters(benchmark::State& state, const Scene& scene) {
    state.counters["snow"] = scene.snow->numParticles();
    state.counters["quads"] = scene.particles();
    state.counters["on_stage"] = scene.onStage();
}

void BM_Logic(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.logic();
    counters(state, scene);
}
BENCHMARK(BM_Logic)->Unit(benchmark::kMicrosecond);

void drawFrames(benchmark::State& state, Renderer& r, bool uniform32) {
    Scene scene(uniform32);
    const auto frame = [&] {
        r.beginFrame(0xff1c2340);
        scene.stage->render(r);
        r.endFrame();
    };
    frame();  // uploads the textures
    for (auto _ : state) frame();
    counters(state, scene);
    state.counters["draw_calls"] = r.drawCalls();
    state.SetLabel(r.name());
}

// An 800 x 600 window on an accelerated renderer, or none (the benchmark skipped, saying why) when
// there is no display or only a software renderer.
std::unique_ptr<Window> acceleratedWindow(benchmark::State& state) {
    const auto skip = [&state](const std::string& why) {
        state.SkipWithError(why.c_str());
        for (auto _ : state) {
        }
    };
    std::string why;
    if (!Window::displayAvailable(&why)) {
        skip("no display: " + why);
        return nullptr;
    }
    auto w = Window::open(Window::Options{800, 600, "bench", false, false, true});
    if (!w || w->renderer().isSoftware()) {
        skip("no accelerated renderer");
        return nullptr;
    }
    return w;
}

void BM_DrawSoftware(benchmark::State& state) {
    auto r = SoftwareRenderer::create(800, 600);
    drawFrames(state, *r, false);
}
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawSoftware32(benchmark::State& state) {
    auto r = SoftwareRenderer::create(800, 600);
    drawFrames(state, *r, true);
}
BENCHMARK(BM_DrawSoftware32)->Unit(benchmark::kMillisecond);

void BM_DrawAccelerated(benchmark::State& state) {
    if (auto w = acceleratedWindow(state)) drawFrames(state, w->renderer(), state.range(0) != 0);
}
BENCHMARK(BM_DrawAccelerated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The snow at its 2,000 particles on the game's particle layer, with two special effects running.
struct LayerScene {
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<PDParticleLayer> layer;
    std::shared_ptr<PDParticleSystem> snow;

    LayerScene() {
        Trace::setQuiet(true);
        TexturePack::setContextReady(true);
        GlobalVars::particlesOn = true;
        stage->setColor(0x1c2340);
        layer = std::make_shared<PDParticleLayer>();
        stage->addChild(layer);
        snow = layer->addParticle(27, 400, 0, PEXParticles::SNOW_STORM);
        snow->setMaxNumParticles(2000);
        snow->setEmissionRate(400);
        snow->setStartSize(32);
        snow->setStartSizeVariance(0);
        snow->setEndSize(32);
        snow->setEndSizeVariance(0);
        for (int i = 0; i < 60 * 12; ++i) logic();
    }
    int effects() const { return layer->numChildren() - 1; }
    void logic() {
        // Keep an explosion and a firework on the layer (their pictures are drawn once).
        bool explosion = false, firework = false;
        for (const auto& c : layer->children()) {
            explosion = explosion || c->name() == "fx1";
            firework = firework || c->name() == "fx4";
        }
        if (!explosion) layer->addSpecialFX(SpecialFX::REAL_EXPLOSION, 250, 300);
        if (!firework) layer->addSpecialFX(SpecialFX::FIREWORK_1, 550, 200);
        stage->juggler().advanceTime(1.0 / 60.0);
        BTween::processCue();
        BTween::processCue();
    }
};

void layerCounters(benchmark::State& state, const LayerScene& scene) {
    state.counters["snow"] = scene.snow->numParticles();
    state.counters["quads"] = scene.snow->numParticles() + scene.effects();
    state.counters["effects"] = scene.effects();
}

void BM_LayerLogic(benchmark::State& state) {
    LayerScene scene;
    for (auto _ : state) scene.logic();
    layerCounters(state, scene);
}
BENCHMARK(BM_LayerLogic)->Unit(benchmark::kMicrosecond);

void drawLayerFrames(benchmark::State& state, Renderer& r) {
    LayerScene scene;
    const auto frame = [&] {
        r.beginFrame(0xff1c2340);
        scene.stage->render(r);
        r.endFrame();
    };
    frame();
    for (auto _ : state) {
        state.PauseTiming();
        scene.logic();  // the effects move on, as in the game; not timed
        state.ResumeTiming();
        frame();
    }
    layerCounters(state, scene);
    state.counters["draw_calls"] = r.drawCalls();
    state.SetLabel(r.name());
}

void BM_LayerDrawSoftware(benchmark::State& state) {
    auto r = SoftwareRenderer::create(800, 600);
    drawLayerFrames(state, *r);
}
BENCHMARK(BM_LayerDrawSoftware)->Unit(benchmark::kMillisecond);

void BM_LayerDrawAccelerated(benchmark::State& state) {
    if (auto w = acceleratedWindow(state)) drawLayerFrames(state, w->renderer());
}
BENCHMARK(BM_LayerDrawAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
