// The duel screen's logic cost headless (no drawing): the screen from its navigation to the
// caption, cold and warm; the busiest duel frame (two figures, a firework and its trail, a splat,
// a burst); and a whole duel on screen with the AI on both sides, as duel time over wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/battle/ArenaMenu.h"
#include "game/battle/DuelTurnLoop.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace {

using gld::benchsupport::finish;
using gld::benchsupport::startedApp;

void newRecords() {
    gld::CharacterObject::create(true, "Percival", 1, false);
    gld::GlobalVars::villainCharacterObject = gld::CharacterObject::create(false, "Mordred", 1, true);
    gld::GlobalVars::arenaNumber = 2;
}

std::shared_ptr<gld::ArenaMenu> arenaOnStage() {
    return std::dynamic_pointer_cast<gld::ArenaMenu>(gld::GlobalVars::currentMenu);
}

// From the navigation to the caption: the screen made, drawn, and its second part laid.
int openToCaption(gld::GameApplication& app) {
    if (auto before = gld::GlobalVars::currentMenu) before->killMe();
    gld::GlobalVars::gamePortal->navMenuTo("ArenaMenu", "BattleIntroMenu");
    int ticks = 0;
    while (ticks < 120) {
        app.step();
        ++ticks;
        const auto a = arenaOnStage();
        if (a && a->battleLocIntro) break;
    }
    return ticks;
}

void BM_ArenaOpenToCaptionCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        newRecords();
        state.ResumeTiming();
        benchmark::DoNotOptimize(openToCaption(*app));
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ArenaOpenToCaptionCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ArenaOpenToCaptionWarm(benchmark::State& state) {
    auto app = startedApp(60);
    newRecords();
    openToCaption(*app);
    for (auto _ : state) {
        state.PauseTiming();
        newRecords();
        state.ResumeTiming();
        benchmark::DoNotOptimize(openToCaption(*app));
    }
    finish(app);
}
BENCHMARK(BM_ArenaOpenToCaptionWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

// One tick of a duel frame with both figures, a firework in flight with its trail, a damage
// number and a particle burst.
void BM_BusiestDuelFrame(benchmark::State& state) {
    auto app = startedApp(60);
    newRecords();
    openToCaption(*app);
    for (int i = 0; i < 200; ++i) app->step();
    auto a = arenaOnStage();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (a && n % 60 == 0) {
            a->fireBullet(true, 3, 12, true);
            a->addDamageSplat(false, 42, 4, "Severe Hit");
            a->burst("GREEK_FIRE", 4, 0.1, 900, 600);
        }
        ++n;
        state.ResumeTiming();
        app->step();
    }
    finish(app);
}
BENCHMARK(BM_BusiestDuelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A duel on screen, headless, the AI playing both knights: duel time over wall time.
void BM_AiDuelOnScreen(benchmark::State& state) {
    double duelMs = 0, wallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        newRecords();
        openToCaption(*app);
        auto a = arenaOnStage();
        if (a) a->autoPolicy = "ai";
        const double start = gld::Loop::main().nowMs();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 60 * 10 && a && !a->battleOver(); ++i) app->step();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        duelMs += gld::Loop::main().nowMs() - start;
        wallMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        a.reset();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = wallMs > 0 ? duelMs / wallMs : 0;
}
BENCHMARK(BM_AiDuelOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
