// The joust's impact frame: the whole game's logic tick (timers, the screen's frame step, the
// figures, tweens and particles) in which the impact test runs with both lances hitting at the
// head in the third tilt, so both riders play their results and one is unhorsed. Measured on the
// headless game, one tilt an iteration; only the impact tick is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Jouster.h"
#include "game/contests/JoustAim.h"
#include "game/contests/JoustMenu.h"
#include "game/core/GlobalVars.h"
#include "game/root/GameApplication.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace {

void BM_JoustImpactFrame(benchmark::State& state) {
    gld::Trace::setQuiet(true);
    gld::GameApplication::Options o;
    o.headless = true;
    auto app = std::make_unique<gld::GameApplication>(o);
    app->start();
    for (int i = 0; i < 120; ++i) app->step();
    auto knight = gld::CharacterObject::create(true, "Percival", 1, false);
    knight->horseObject = gld::HorseObject::create();
    gld::GlobalVars::villainCharacterObject = gld::CharacterObject::create(false, "Mordred", 1, true);
    if (gld::GlobalVars::currentMenu) gld::GlobalVars::currentMenu->navMenuTo("JoustMenu");
    for (int i = 0; i < 200; ++i) app->step();
    auto joust = std::dynamic_pointer_cast<gld::JoustMenu>(gld::GlobalVars::currentMenu);
    if (!joust || !joust->heroCharacter) {
        state.SkipWithError("the joust did not open");
        return;
    }
    const gld::JoustAim& head = *gld::JoustAim::byTarget("head");
    for (auto _ : state) {
        joust->timers.cancel(joust->tiltTimeout);
        joust->tiltNumber = 3;
        joust->initTilt();
        joust->heroCharacter->aimTarget = "head";
        joust->heroCharacter->aimTargetPoints = head.points;
        gld::Random::rules().queueDraw(1, 3, 1);
        joust->beginCharging(head);
        joust->checkCirclePos();
        joust->hitSuccess = true;
        gld::Random::rules().queueDraw(1, 100, 1);
        double seconds = 0;
        for (int i = 0; i < 400 && joust->gamePhase == "brace"; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            app->step();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        state.SetIterationTime(seconds);
    }
    state.counters["impacts"] = joust->impactTests;
}
BENCHMARK(BM_JoustImpactFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
