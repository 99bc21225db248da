// The knight's career between fights, headless: each screen of the promotion chain, the graveyard,
// the outro and the victory opened cold; the reward panel's frame rasterised; the victory's busiest
// ticks (two figures, the colour field, the fireworks, the banner) and one legend's change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/frontend/WinGameMenu.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace {

using gld::benchsupport::finish;
using gld::benchsupport::startedApp;

// A knight at the level the screen needs, ready for it.
void knightFor(const std::string& screen) {
    auto knight = gld::CharacterObject::create(true, "Sir Percival");
    knight->characterLevel = screen == "UpgradeHorseMenu" ? 29 : screen == "DungeonPreviewMenu" ? 38 : 9;
    knight->readyToLevelUp = true;
    knight->talentPoints = 3;
    knight->myNewArena = 8;
    knight->causeOfDeath = "was mortally injured in the joust.";
    knight->nickname = "the Bold";
}

using gld::benchsupport::open;

void BM_CareerScreenOpensCold(benchmark::State& state, const char* name) {
    auto app = startedApp(60);
    for (auto _ : state) {
        state.PauseTiming();
        knightFor(name);
        state.ResumeTiming();
        open(*app, name, "ArenaMenu");
    }
    finish(app);
}
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, CongratulationsMenu, "CongratulationsMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, LevelUpMenu, "LevelUpMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, NicknameMenu, "NicknameMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, UpgradeHorseMenu, "UpgradeHorseMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, DungeonPreviewMenu, "DungeonPreviewMenu")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, EndGameMenu, "EndGameMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, OutroMenu, "OutroMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_CareerScreenOpensCold, WinGameMenu, "WinGameMenu")->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the reward panel rasterised from nothing (the texts of level 9's row).
void BM_RewardPanelFrame(benchmark::State& state) {
    auto app = startedApp(10);
    int frame = 1;
    for (auto _ : state) {
        gld::DrawnClip clip = gld::DrawnClip::make("RewardMC");
        clip.gotoAndStop(frame);
        clip.child("headingText").setText("New battle skill unlocked: Coup De Fart!");
        auto image = gld::Assets::convertToImage(clip, "benchReward", "rewardImage", frame, frame);
        benchmark::DoNotOptimize(image);
        gld::TexturePack::deleteTexturePack("benchReward");
        frame = frame % 11 + 1;
    }
    finish(app);
}
BENCHMARK(BM_RewardPanelFrame)->Unit(benchmark::kMillisecond)->Iterations(22);

// The victory's ticks once it is in full swing: both figures, the field, a firework every 2-3 s,
// the banner; each tick on average.
void BM_VictoryTick(benchmark::State& state) {
    auto app = startedApp(60);
    knightFor("WinGameMenu");
    open(*app, "WinGameMenu", "OutroMenu");
    for (int i = 0; i < 120; ++i) app->step();
    for (auto _ : state) app->step();
    finish(app);
}
BENCHMARK(BM_VictoryTick)->Unit(benchmark::kMillisecond)->Iterations(600);

// A legend's change: the record filled as the next legend and a figure made for it.
void BM_VictoryLegendChange(benchmark::State& state) {
    auto app = startedApp(60);
    knightFor("WinGameMenu");
    open(*app, "WinGameMenu", "OutroMenu");
    auto screen = std::dynamic_pointer_cast<gld::WinGameMenu>(gld::GlobalVars::currentMenu);
    for (auto _ : state) {
        if (screen) screen->createBoss();
    }
    screen.reset();
    finish(app);
}
BENCHMARK(BM_VictoryLegendChange)->Unit(benchmark::kMillisecond)->Iterations(32);

}  // namespace
BENCHMARK_MAIN();
