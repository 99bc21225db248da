// The duel's panels and the screens before it, headless (no drawing): the face-off and the boss
// reveal opened cold (their pools drawn afresh each time), and a HUD update that draws a new
// effect-icon picture. Targets: an opening within 150 ms, an update within 4 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../support/HeadlessGame.h"
#include "game/battle/OverlayArenaPanel.h"
#include "game/characters/CharacterObject.h"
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

// Opens a screen by name and steps until it is current and set up.
void open(gld::GameApplication& app, const std::string& name, const std::string& last) {
    if (auto before = gld::GlobalVars::currentMenu) before->killMe();
    gld::GlobalVars::gamePortal->navMenuTo(name, last);
    for (int ticks = 0; ticks < 120; ++ticks) {
        app.step();
        const auto& m = gld::GlobalVars::currentMenu;
        if (m && m->className() == name && m->setUp()) break;
    }
}

std::shared_ptr<gld::CharacterObject> knight(bool final) {
    auto k = gld::CharacterObject::create(true, "Percival", 1, false);
    k->battleType = "combat";
    k->tournamentInProgress = final;
    k->tournamentBossFight = final;
    gld::GlobalVars::myCharacterObject = k;
    return k;
}

void BM_FaceOffOpensCold(benchmark::State& state) {
    auto app = startedApp(60);
    auto k = knight(false);
    for (auto _ : state) {
        gld::GlobalVars::villainCharacterObject.reset();
        open(*app, "BattleIntroMenu", "TownMenu");
    }
    finish(app);
}
BENCHMARK(BM_FaceOffOpensCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BossRevealOpensCold(benchmark::State& state) {
    auto app = startedApp(60);
    auto k = knight(true);
    for (auto _ : state) open(*app, "BossBattleMenu", "TournamentMenu");
    finish(app);
}
BENCHMARK(BM_BossRevealOpensCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// The HUD's update at a turn start when an effect has just begun: texts, bars and a fresh icon
// picture (the old one's texture deleted first).
void hudUpdates(benchmark::State& state, bool iconsOnly) {
    auto app = startedApp(60);
    auto k = knight(false);
    open(*app, "BattleIntroMenu", "TownMenu");
    auto screen = gld::GlobalVars::currentMenu;
    auto hud = gld::OverlayArenaPanel::create(k, gld::GlobalVars::villainCharacterObject, screen);
    screen->addChild(hud);
    app->step();
    const char* ids[] = {"lucky", "enraged", "asleep", "giant"};
    int n = 0;
    for (auto _ : state) {
        gld::Value rows = gld::Value::array();
        for (int i = 0; i < (state.range(0) ? 1 + n % 4 : 0); ++i)
            rows.push(gld::Value::array({gld::Value(300 + i), gld::Value(ids[i]), gld::Value(3), gld::Value(1),
                                         gld::Value("Potion"), gld::Value(false), gld::Value(false)}));
        k->effectsArray = rows;
        if (iconsOnly) hud->updateIcons();
        else hud->updateOverlay();
        ++n;
    }
    hud->killMe();
    finish(app);
}
void BM_HudUpdateWithNewIcon(benchmark::State& state) { hudUpdates(state, false); }
BENCHMARK(BM_HudUpdateWithNewIcon)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);
// The icon picture alone, the part of the update that draws.
void BM_HudIconPicture(benchmark::State& state) { hudUpdates(state, true); }
BENCHMARK(BM_HudIconPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
