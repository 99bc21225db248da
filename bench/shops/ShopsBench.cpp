// The shops' cost headless: each shop opened cold (the first visit of the run: clips parsed and
// drawn) and warm (a later visit: its pool is drawn afresh from parsed clips), a preview step of
// the weaponsmith (describe, re-dress the preview figure, rebuild the buttons), the alchemist's
// group switch, a shop page drawn on the software renderer (compare with
// ../shared/bench/raw_sdl_quads for as many quads), and a headless round of all five shops.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "game/town/AlchemistMenu.h"
#include "game/town/WeaponSmithMenu.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/loop/Loop.h"
#include "platform/render/SoftwareRenderer.h"

namespace {

const char* const kShops[] = {"WeaponSmithMenu", "ArmouryMenu", "TavernMenu", "AlchemistMenu", "SurvivalistMenu"};

using gld::benchsupport::finish;

std::unique_ptr<gld::GameApplication> startedApp() {
    auto app = gld::benchsupport::startedApp(60);
    auto knight = gld::CharacterObject::create(true, "Percival");
    knight->gold = 100000;
    knight->stars = 1000;
    knight->agility = 20;
    return app;
}

int open(gld::GameApplication& app, const std::string& name) { return gld::benchsupport::open(app, name, "TownMenu"); }

void BM_ShopOpensCold(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = startedApp();
        state.ResumeTiming();
        open(*app, name);
        state.PauseTiming();
        finish(app);
        state.ResumeTiming();
    }
}

void BM_ShopOpensWarm(benchmark::State& state, const char* name) {
    auto app = startedApp();
    open(*app, name);
    for (auto _ : state) open(*app, name);
    finish(app);
}

#define GLD_SHOP_BENCH(Fn, Shop) BENCHMARK_CAPTURE(Fn, Shop, #Shop)->Unit(benchmark::kMillisecond)->Iterations(5);
GLD_SHOP_BENCH(BM_ShopOpensCold, WeaponSmithMenu)
GLD_SHOP_BENCH(BM_ShopOpensCold, ArmouryMenu)
GLD_SHOP_BENCH(BM_ShopOpensCold, TavernMenu)
GLD_SHOP_BENCH(BM_ShopOpensCold, AlchemistMenu)
GLD_SHOP_BENCH(BM_ShopOpensCold, SurvivalistMenu)
GLD_SHOP_BENCH(BM_ShopOpensWarm, WeaponSmithMenu)
GLD_SHOP_BENCH(BM_ShopOpensWarm, ArmouryMenu)
GLD_SHOP_BENCH(BM_ShopOpensWarm, TavernMenu)
GLD_SHOP_BENCH(BM_ShopOpensWarm, AlchemistMenu)
GLD_SHOP_BENCH(BM_ShopOpensWarm, SurvivalistMenu)
#undef GLD_SHOP_BENCH

// One Next on the weaponsmith's preview: describe, re-dress the preview figure, rebuild the buttons.
void BM_PreviewStep(benchmark::State& state) {
    auto app = startedApp();
    open(*app, "WeaponSmithMenu");
    for (int i = 0; i < 30; ++i) app->step();  // the figures arrive on the stage
    auto shop = std::dynamic_pointer_cast<gld::WeaponSmithMenu>(gld::GlobalVars::currentMenu);
    if (!shop) {
        state.SkipWithError("no weaponsmith");
        finish(app);
        return;
    }
    shop->viewEquipment("sword", 1);
    for (auto _ : state) shop->changeEquipment(1);
    finish(app);
}
BENCHMARK(BM_PreviewStep)->Unit(benchmark::kMillisecond);

// The alchemist's group switch: the first switch to each group (cold) and switches back and forth.
void BM_AlchemistGroupSwitch(benchmark::State& state) {
    const bool cold = state.range(0) == 0;
    const char* const groups[] = {"amulet", "firework", "misc", "potion"};
    auto app = startedApp();
    open(*app, "AlchemistMenu");
    auto shop = std::dynamic_pointer_cast<gld::AlchemistMenu>(gld::GlobalVars::currentMenu);
    if (!shop) {
        state.SkipWithError("no alchemist");
        finish(app);
        return;
    }
    int i = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            open(*app, "AlchemistMenu");
            shop = std::dynamic_pointer_cast<gld::AlchemistMenu>(gld::GlobalVars::currentMenu);
            state.ResumeTiming();
        }
        shop->showItemGroup(groups[i++ % 4]);
    }
    finish(app);
}
BENCHMARK(BM_AlchemistGroupSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A shop's front page drawn on the software renderer, 800 x 600; the draw calls are the quads.
void BM_DrawShopPage(benchmark::State& state, const char* name) {
    auto app = startedApp();
    open(*app, name);
    for (int i = 0; i < 120; ++i) app->step();  // keeper risen, bubble grown, greeting said
    auto r = gld::SoftwareRenderer::create(800, 600);
    double calls = 0;
    for (auto _ : state) {
        r->beginFrame(0xFF000000);
        app->stage().render(*r);
        r->endFrame();
        calls = static_cast<double>(r->drawCalls());
    }
    state.counters["quads"] = calls;
    finish(app);
}
BENCHMARK_CAPTURE(BM_DrawShopPage, WeaponSmithMenu, "WeaponSmithMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawShopPage, AlchemistMenu, "AlchemistMenu")->Unit(benchmark::kMillisecond);

// A headless round of the five shops, 3 s of game time in each: the ratio to real time.
void BM_RoundOfTheShops(benchmark::State& state) {
    auto app = startedApp();
    for (auto _ : state) {
        for (const char* shop : kShops) {
            open(*app, shop);
            for (int i = 0; i < 180; ++i) app->step();
        }
    }
    // 5 shops x (about 190 ticks) of 16.67 ms each, against the time it took.
    state.counters["game_ms"] = benchmark::Counter(5 * 190 * 1000.0 / 60.0, benchmark::Counter::kAvgIterations);
    finish(app);
}
BENCHMARK(BM_RoundOfTheShops)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
