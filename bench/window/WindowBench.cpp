// The game in a real window (run it under Xvfb: xvfb-run -a build/bench/window/bench_window): the
// CPU time the process spends and the frames it draws while the launch background stands still,
// the same with the loop of old (a frame drawn on every pass), and with particles running.
//
// Counters: cpu_percent (of one core over the measured stretch), frames_per_s, ticks_per_s and
// dropped_ticks (ticks real time asked for that did not run). GLD_BENCH_SECONDS sets the stretch
// (10 by default); each run first settles for three seconds (start-up, the splash screen's timers).
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/GlobalVars.h"
#include "game/root/GameApplication.h"
#include "game/toolkit/PDParticleLayer.h"
#include "game/toolkit/PEXParticles.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "platform/render/Window.h"

namespace {

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double stretchSeconds() {
    const char* s = std::getenv("GLD_BENCH_SECONDS");
    const double v = s ? std::atof(s) : 0;
    return v > 0 ? v : 10;
}

enum class Scene { Still, StillDrawnAlways, Particles };

void runScene(benchmark::State& state, Scene scene) {
    std::string why;
    if (!gld::Window::displayAvailable(&why)) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    gld::Trace::setQuiet(true);
    for (auto _ : state) {
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "gld-bench-window";
        std::filesystem::remove_all(data);
        gld::GameApplication::Options o;
        o.headless = false;
        o.dataDir = data;
        auto app = std::make_unique<gld::GameApplication>(o);
        app->start();
        auto window = gld::Window::open();
        if (!window) {
            state.SkipWithError("the window does not open");
            return;
        }
        gld::GameApplication::WindowRun run;
        run.alwaysRedraw = scene == Scene::StillDrawnAlways;
        run.maxSeconds = 3;
        app->runWindowed(*window, run);
        if (scene == Scene::Particles) {
            if (auto layer = gld::GlobalVars::TopPDparticleLayer)
                layer->addParticle(1, 400, 300, gld::PEXParticles::CAMPFIRE_SMOKE);
        }
        run.maxSeconds = stretchSeconds();
        const double cpu0 = processCpuSeconds();
        app->runWindowed(*window, run);
        const double cpu = processCpuSeconds() - cpu0;
        const auto& stats = app->windowStats();
        state.counters["cpu_percent"] = cpu / run.maxSeconds * 100;
        state.counters["frames_per_s"] = static_cast<double>(stats.framesDrawn) / run.maxSeconds;
        state.counters["ticks_per_s"] = static_cast<double>(stats.ticks) / run.maxSeconds;
        // The first pass only starts the pacer's count, so a run of S seconds owes S × 60 − 1 ticks.
        state.counters["dropped_ticks"] =
            std::max(0.0, std::floor(run.maxSeconds * 60) - 1 - static_cast<double>(stats.ticks));
        window.reset();
        app.reset();
        gld::GlobalVars::reset();
        gld::Loop::main().reset();
        std::filesystem::remove_all(data);
    }
}

void BM_WindowStillScreen(benchmark::State& state) { runScene(state, Scene::Still); }
void BM_WindowStillScreenDrawnAlways(benchmark::State& state) { runScene(state, Scene::StillDrawnAlways); }
void BM_WindowParticlesRunning(benchmark::State& state) { runScene(state, Scene::Particles); }

BENCHMARK(BM_WindowStillScreen)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowStillScreenDrawnAlways)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowParticlesRunning)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
