// The town's cost headless: the town opened cold (its clips parsed afresh) and warm, the new-day
// panel's busiest stretch (the fade, the heading and 28 followers popping in), ten virtual minutes
// of the castle's fireworks, and 100 game days played through the screens' own buttons (the town,
// the outdoor hub, camping, waking, "Journey On"). Real time is 16.67 ms a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/loop/InputEvent.h"
#include "platform/loop/Loop.h"

namespace {

using gld::GlobalVars;

using gld::benchsupport::finish;
using gld::benchsupport::startedApp;

std::shared_ptr<gld::CharacterObject> knightAt(int hour, int days) {
    auto k = gld::CharacterObject::create(true, "Percival", 1, false);
    k->characterLevel = 2;
    k->currentHour = hour;
    k->totalDays = days;
    gld::tomeOfTime::dayBegun = true;
    gld::tomeOfTime::currentHour = hour;
    return k;
}

int open(gld::GameApplication& app, const std::string& name) { return gld::benchsupport::open(app, name, "MainMenu"); }

// Taps the current screen's button of that name (a touch at its middle); false when there is none.
bool tap(gld::GameApplication& app, const std::string& name) {
    const auto& m = GlobalVars::currentMenu;
    auto b = m ? m->getChildByName(name) : nullptr;
    if (!b || !b->touchable()) return false;
    const gld::Rectangle r = b->getBounds(nullptr);
    for (auto kind : {gld::InputEvent::Kind::TouchBegan, gld::InputEvent::Kind::TouchEnded}) {
        gld::InputEvent e;
        e.kind = kind;
        e.x = static_cast<float>(r.x + r.width / 2);
        e.y = static_cast<float>(r.y + r.height / 2);
        app.stage().handleInput(e);
        app.step();
    }
    return true;
}

// Steps until the current screen is `name`, set up and not leaving, and has the button (if named).
bool waitFor(gld::GameApplication& app, const std::string& name, const std::string& button = {}, int most = 900) {
    for (int i = 0; i < most; ++i) {
        const auto& m = GlobalVars::currentMenu;
        if (m && m->className() == name && m->setUp() && !m->leaving() &&
            (button.empty() || (m->getChildByName(button) && m->getChildByName(button)->alpha() > 0.99)))
            return true;
        app.step();
    }
    return false;
}

// The town at noon opened with its clips parsed afresh (cold) or kept parsed from before (warm).
void BM_TownOpens(benchmark::State& state, bool cold) {
    auto app = startedApp(60);
    auto knight = knightAt(12, 5);
    open(*app, "TownMenu");
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) gld::ClipLibrary::shared().clear();
        knight->currentHour = 12;
        state.ResumeTiming();
        open(*app, "TownMenu");
    }
    finish(app);
}
BENCHMARK_CAPTURE(BM_TownOpens, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_TownOpens, warm, false)->Unit(benchmark::kMillisecond)->Iterations(5);

// One picture of an opening drawn into a pool and freed again, to show where an opening's time goes.
void BM_PictureDrawn(benchmark::State& state, const char* clipName, int frame) {
    auto app = startedApp(60);
    for (auto _ : state) {
        gld::DrawnClip clip = gld::DrawnClip::make(clipName);
        auto image = gld::Assets::convertToImage(clip, "benchTown", "picture", frame, frame);
        benchmark::DoNotOptimize(image);
        gld::TexturePack::deleteTexturePack("benchTown");
    }
    finish(app);
}
BENCHMARK_CAPTURE(BM_PictureDrawn, TownImage_noon, "TownImage", 12)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PictureDrawn, TownImage_night, "TownImage", 22)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PictureDrawn, SkyMC, "SkyMC", 12)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PictureDrawn, FoodSleepPanelMC, "FoodSleepPanelMC", 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first 2.5 s of the new-day panel of a knight with 28 followers: the town fading in, the
// heading rising, the icons popping in one after another; the slowest tick is reported too.
void BM_NewDayPanelTicks(benchmark::State& state) {
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        auto knight = knightAt(6, 9);
        knight->maxEntourageInventorySlots = 28;
        for (int slot = 1; slot < 28; ++slot)
            knight->entourageInventory.setAt(slot, gld::tomeOfKnowledge::getEntourageItemInfo(1 + slot % 21, 1));
        open(*app, "TownMenu");
        state.ResumeTiming();
        for (int i = 0; i < 150; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            app->step();
            slowest = std::max(
                slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["ms_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 150,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_tick_ms"] = slowest;
}
BENCHMARK(BM_NewDayPanelTicks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Drawing the same panel half a second in (the town fading, the heading rising, the icons popping)
// on the software renderer, a frame at a time; compare with raw_sdl_quads for the draw calls given.
void BM_NewDayPanelDraw(benchmark::State& state) {
    auto app = startedApp(60);
    auto knight = knightAt(6, 9);
    for (int slot = 1; slot < 28; ++slot)
        knight->entourageInventory.setAt(slot, gld::tomeOfKnowledge::getEntourageItemInfo(1 + slot % 21, 1));
    open(*app, "TownMenu");
    for (int i = 0; i < 30; ++i) app->step();
    auto renderer = gld::SoftwareRenderer::create(800, 600);
    app->stage().render(*renderer);  // uploads the textures
    for (auto _ : state) app->stage().render(*renderer);
    state.counters["draw_calls"] = renderer->drawCalls();
    finish(app);
}
BENCHMARK(BM_NewDayPanelDraw)->Unit(benchmark::kMillisecond);

// Ten virtual minutes of the castle's award: a flare every 2 to 3 s and its burst. The pools'
// live textures and the screen's children are counted after the first minute and at the end.
void BM_FireworksTenMinutes(benchmark::State& state) {
    constexpr int kTicks = 60 * 60 * 10;
    double texturesAfterOne = 0, texturesAtEnd = 0, childrenAfterOne = 0, childrenAtEnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        auto knight = knightAt(14, 5);
        knight->castlePieceEarnt = true;
        open(*app, "CastleMenu");
        state.ResumeTiming();
        for (int i = 0; i < kTicks; ++i) {
            app->step();
            if (i == 60 * 60) {
                texturesAfterOne = static_cast<double>(gld::TexturePack::liveCount());
                childrenAfterOne = static_cast<double>(GlobalVars::currentMenu->numChildren());
            }
        }
        texturesAtEnd = static_cast<double>(gld::TexturePack::liveCount());
        childrenAtEnd = static_cast<double>(GlobalVars::currentMenu->numChildren());
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["ms_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTicks,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["packs_after_1min"] = texturesAfterOne;
    state.counters["packs_at_10min"] = texturesAtEnd;
    state.counters["children_after_1min"] = childrenAfterOne;
    state.counters["children_at_10min"] = childrenAtEnd;
}
BENCHMARK(BM_FireworksTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100 game days through the buttons: the town at 7, Adventure, Camping, Wake, Journey On. The
// speed is the virtual time played over the real time spent (200 or more wanted).
void BM_HundredDays(benchmark::State& state) {
    constexpr int kDays = 100;
    double virtualMs = 0, days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp(60);
        auto knight = knightAt(7, 3);
        open(*app, "TownMenu");
        const double from = gld::Loop::main().nowMs();
        state.ResumeTiming();
        for (int d = 0; d < kDays; ++d) {
            knight->currentHunger = knight->maxHunger;
            knight->currentFatigue = knight->maxFatigue;
            if (!waitFor(*app, "TownMenu", "buttonAdventure") || !tap(*app, "buttonAdventure")) break;
            if (!waitFor(*app, "AdventureMenu", "sleep") || !tap(*app, "sleep")) break;
            if (!waitFor(*app, "SleepMenu", "buttonBack") || !tap(*app, "buttonBack")) break;
            if (!waitFor(*app, "TownMenu", "buttonJourneyOn") || !tap(*app, "buttonJourneyOn")) break;
            days += 1;
        }
        virtualMs = gld::Loop::main().nowMs() - from;
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
    state.counters["days"] = days;
    state.counters["virtual_s"] = virtualMs / 1000;
}
BENCHMARK(BM_HundredDays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
