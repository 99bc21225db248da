// The front end's logic cost headless (no drawing): the splash screen's ticks through its credits,
// the title's build-up with its confetti, each screen opened cold, and the load screen with 100
// saved knights. Real time is 16.67 ms a tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "platform/values/Value.h"

namespace {

using gld::benchsupport::finish;
using gld::benchsupport::startedApp;

using gld::benchsupport::open;

// The splash screen from 1.7 s to 11.5 s after start-up: clouds, rainbow, eagle and every credit
// line, each tick on average.
void BM_SplashCreditsTick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(100);
        state.ResumeTiming();
        for (int i = 0; i < 590; ++i) app->step();
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["ms_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 590,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplashCreditsTick)->Unit(benchmark::kMillisecond)->Iterations(3);

// The title's first 2.5 s: the castles, the knights, the logo under the confetti and the buttons.
void BM_TitleBuildUpTick(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        state.ResumeTiming();
        open(*app, "MainMenu", "SplashScreenMenu");
        for (int i = 0; i < 150; ++i) app->step();
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["ms_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 150,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TitleBuildUpTick)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each screen opened cold: its pool is drawn afresh every time.
void BM_ScreenOpensCold(benchmark::State& state, const char* name) {
    auto app = startedApp(60);
    for (auto _ : state) open(*app, name, "MainMenu");
    finish(app);
}
BENCHMARK_CAPTURE(BM_ScreenOpensCold, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenOpensCold, LoadGameMenu, "LoadGameMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenOpensCold, CreditsMenu, "CreditsMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenOpensCold, NameCharacterMenu, "NameCharacterMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenOpensCold, CreateCharacterMenu, "CreateCharacterMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenOpensCold, IntroMenu, "IntroMenu")->Unit(benchmark::kMillisecond)->Iterations(5);

// The load screen drawing 100 saved knights' rows (the list only; no record is read).
void BM_LoadScreenHundredRows(benchmark::State& state) {
    auto app = startedApp(60);
    gld::Value rows = gld::Value::array();
    for (int i = 1; i <= 100; ++i)
        rows.push(gld::Value::array({gld::Value(i), gld::Value("Sir Knight " + std::to_string(i)), gld::Value(i % 50),
                                     gld::Value("2:00pm, 1st Jan 2026")}));
    gld::GlobalVars::mySavedCharacters = rows;
    for (auto _ : state) open(*app, "LoadGameMenu", "MainMenu");
    state.counters["ms_per_row"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    finish(app);
}
BENCHMARK(BM_LoadScreenHundredRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
