// The character sheet's costs, on the headless game (RelWithDebInfo):
//   OpenColdToStats: "My knight" to the sheet set up on Stats, its page rasterised (the sheet's
//     pool is deleted after each round; the buttons' pictures stay cached, as in play).
//   TabChange: a page drawn again by its tab (every page picture is drawn afresh).
//   FullItemsPage: the Items page with 28 icons laid.
//   DropDecision: the rules of a drop on a full page (28 icons, 28 slots).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/charactersheet/CharacterSheetMenu.h"
#include "game/charactersheet/InventoryDrops.h"
#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GameApplication.h"
#include "game/root/GamePortal.h"
#include "game/tomes/tomeOfTime.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"

namespace {

// One running game that the sheet benchmarks share. Each open() is paired with a close(), so that
// the next open() starts from the menu below and not from a sheet still on screen.
struct Game {
    std::unique_ptr<gld::GameApplication> app;
    Game() {
        gld::Trace::setQuiet(true);
        gld::GameApplication::Options o;
        o.headless = true;
        app = std::make_unique<gld::GameApplication>(o);
        app->start();
        // open() and close() go through currentMenu without testing it, so a menu has to be
        // current once these steps have run.
        for (int i = 0; i < 120; ++i) app->step();
        gld::CharacterObject::create(true, "Percival", 1, false);
        gld::tomeOfTime::addHours(1);
    }
    // Null while there is no portal, or when the menu found under that name is absent or of
    // another type; open() polls it and close() tolerates the null.
    std::shared_ptr<gld::CharacterSheetMenu> sheet() const {
        auto portal = gld::GlobalVars::gamePortal;
        if (!portal) return nullptr;
        return std::dynamic_pointer_cast<gld::CharacterSheetMenu>(portal->menuOnScreen("CharacterSheetMenu"));
    }
    // Asks the current menu for the sheet, then steps until it is on screen and set up. The steps
    // are part of what a caller times. Null if ten steps were not enough.
    std::shared_ptr<gld::CharacterSheetMenu> open() {
        gld::GlobalVars::currentMenu->doCharSheet(nullptr);
        for (int i = 0; i < 10; ++i) {
            app->step();
            if (auto s = sheet(); s && s->setUp()) return s;
        }
        return nullptr;
    }
    // The menu below is reactivated even when no sheet was found, and the final step lets the game
    // run once before the next open().
    void close() {
        if (auto s = sheet()) s->killMe();
        gld::GlobalVars::currentMenu->reactivateMenu();
        app->step();
    }
};

// Built on the first call. The benchmarks call it ahead of their timing loops, so start-up is
// never measured, and whatever one of them does to the knight stays for those that run later.
Game& game() {
    static Game g;
    return g;
}

void BM_OpenColdToStats(benchmark::State& state) {
    Game& g = game();
    gld::GlobalVars::lastCharacterSheetMenuVisited = "Stats";
    for (auto _ : state) {
        auto s = g.open();
        if (!s) state.SkipWithError("the sheet did not open");
        // Closing is kept out of the figure. The page name is set again before timing resumes, so
        // that the next round opens on Stats too.
        state.PauseTiming();
        g.close();
        gld::GlobalVars::lastCharacterSheetMenuVisited = "Stats";
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenColdToStats)->Unit(benchmark::kMillisecond);

void BM_TabChange(benchmark::State& state) {
    Game& g = game();
    auto s = g.open();
    // Arguments 0, 1 and 2 choose Stats, equipmentInv and misc.
    const std::string page = state.range(0) == 0 ? "Stats" : state.range(0) == 1 ? "equipmentInv" : "misc";
    for (auto _ : state) {
        if (!s) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        // The same page is asked for every round, so from the second round on this measures
        // redrawing a page already chosen.
        s->changePage(page);
    }
    g.close();
}
BENCHMARK(BM_TabChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FullItemsPage(benchmark::State& state) {
    Game& g = game();
    auto knight = gld::GlobalVars::myCharacterObject;
    // 10 + 10 + 8 different item numbers make the 28 icons. They go in before the sheet opens. The
    // library may run this function more than once while settling the iteration count, which
    // repeats the calls on the same knight.
    for (int n = 1; n <= 10; ++n) knight->addInvItem("battle", n, 2);
    for (int n = 201; n <= 210; ++n) knight->addInvItem("battle", n, 2);
    for (int n = 301; n <= 308; ++n) knight->addInvItem("battle", n, 1);
    auto s = g.open();
    for (auto _ : state) {
        if (!s) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        s->changePage("battleInv");
    }
    // Read before the sheet is closed; a value other than 28 means the page was not the full one
    // intended.
    if (s) state.counters["icons"] = static_cast<double>(s->getField("icons")->length());
    g.close();
}
BENCHMARK(BM_FullItemsPage)->Unit(benchmark::kMillisecond);

// One page picture alone: the clip made, filled with nothing and rasterised into the pool.
void BM_PagePicture(benchmark::State& state) {
    // Called only for its effect: the game has to be started before a clip is made.
    game();
    static const char* const kClips[] = {"StatSheetImage", "EquipmentSheetImage", "MiscSheetImage", "BattleSheetImage",
                                         "SettingsSheetImage"};
    // DenseRange(0, 4) below supplies the index, so a name added to the list needs a wider range.
    const char* name = kClips[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) {
        gld::DrawnClip clip = gld::DrawnClip::make(name);
        benchmark::DoNotOptimize(gld::Assets::convertToImage(clip, "benchSheet", "page"));
        // Timed along with the drawing; it frees the name, so the next round starts without the
        // old picture.
        gld::TexturePack::deleteTexturePack("benchSheet", "page");
    }
}
BENCHMARK(BM_PagePicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_DropDecision(benchmark::State& state) {
    std::vector<std::optional<gld::InventoryDrops::Point>> slots;
    std::vector<gld::InventoryDrops::Icon> icons;
    for (int i = 0; i < 28; ++i) {
        // Eight to a row, 80 apart: i = 27 is column 3 of row 3, at (264, 420).
        const gld::InventoryDrops::Point p{24.0 + (i % 8) * 80, 180.0 + (i / 8) * 80};
        slots.emplace_back(p);
        icons.push_back({i, p});
    }
    double x = 0;
    for (auto _ : state) {
        // Only icon 3 moves, sweeping x through 0, 7, ... 805 and back to 0, so the decision is
        // made for 116 different drop points and not one repeated case.
        icons[3].at = {x, 400};
        x = x > 800 ? 0 : x + 7;
        benchmark::DoNotOptimize(gld::InventoryDrops::decide(icons, 3, slots, 2, 28, {714, 541}));
    }
}
BENCHMARK(BM_DropDecision);

}  // namespace

BENCHMARK_MAIN();
