// The whole game's cost per logic tick on an idle screen, headless. Real time is 16.67 ms a tick,
// so the speed-up over real time is 16.67 ms divided by the time per tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/root/GameApplication.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace {

void BM_IdleGameTick(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    gld::GameApplication::Options o;
    o.headless = true;
    auto app = std::make_unique<gld::GameApplication>(o);
    app->start();
    for (int i = 0; i < 120; ++i) app->step();  // past start-up
    for (auto _ : state) app->step();
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60.0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleGameTick);

// The work from start-up to the splash screen drawn (the virtual delays cost no wall time headless).
void BM_StartUpToSplashScreen(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    for (auto _ : state) {
        gld::GameApplication::Options o;
        o.headless = true;
        auto app = std::make_unique<gld::GameApplication>(o);
        app->start();
        int ticks = 0;
        while (gld::GlobalVars::currentMenuName != "SplashScreenMenu" && ticks < 600) {
            app->step();
            ++ticks;
        }
        app->step();  // the frame it draws in
        state.counters["ticks"] = ticks;
        app.reset();
        gld::GlobalVars::reset();
        gld::Loop::main().reset();
    }
}
BENCHMARK(BM_StartUpToSplashScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// One screen leaving and the next being created and set up: the splash screen leaves towards
// itself (the 1,100 ms leave and the 10 ms request run on the virtual clock and cost no wall time).
void BM_ScreenLeavesAndNextOpens(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    gld::GameApplication::Options o;
    o.headless = true;
    auto app = std::make_unique<gld::GameApplication>(o);
    app->start();
    for (int i = 0; i < 120; ++i) app->step();
    for (auto _ : state) {
        auto screen = gld::GlobalVars::currentMenu;
        if (!screen) {
            state.SkipWithError("no screen");
            break;
        }
        screen->navMenuTo("SplashScreenMenu");
        for (int i = 0; i < 80 && gld::GlobalVars::currentMenu == screen; ++i) app->step();
        app->step();
    }
    app.reset();
    gld::GlobalVars::reset();
    gld::Loop::main().reset();
}
BENCHMARK(BM_ScreenLeavesAndNextOpens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
