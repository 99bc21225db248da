// The tournament map's costs on its first visit (the figures are built later, on the stage):
//   MapCold: the map with its sixteen castles set and the tower's 19 frames rasterised (then deleted).
//   TowerCold: the tower's 19 frames alone.
//   Roster: the field of the tenth tournament (ten opponents, the legend) built, and the legend shown
//     at the road's end made.
//   ColdOpen: both, as the map's first visit runs them.
#include <benchmark/benchmark.h>

#include <string>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/contests/TournamentRounds.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "game/toolkit/Assets.h"
#include "game/toolkit/DrawnClip.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/Trace.h"
#include "platform/text/FontRegistry.h"

namespace {

std::shared_ptr<gld::CharacterObject> knight;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    gld::Trace::setQuiet(true);
    gld::FontRegistry::shared().ensureRegistered();
    gld::TexturePack::setContextReady(true);
    gld::installCharacterSeams();
    gld::tomeOfKnowledge::setupTome();
    gld::tomeOfZuvuzes::setupTome();
    knight = gld::CharacterObject::create(true);
    knight->characterLevel = 20;
    knight->tournamentInProgress = true;
}

void drawMap(int t) {
    gld::DrawnClip map = gld::DrawnClip::make("TournamentImage");
    for (int i = 1; i <= 16; ++i) {
        gld::ClipChild castle = map.child("map/castle" + std::to_string(i));
        if (i == t - 1) {
            benchmark::DoNotOptimize(castle.bounds());
            castle.setVisible(false);
        }
        castle.gotoAndStop(i < t ? 2 : 1);
    }
    benchmark::DoNotOptimize(gld::Assets::convertToImage(map, "benchMap", "screenImage"));
    gld::DrawnClip tower = gld::DrawnClip::make("TourneyTowerMC");
    benchmark::DoNotOptimize(gld::Assets::convertToMovieClip(tower, "benchMap", "lastCastle", 1, 19));
}

void buildField(int t) {
    const auto record = gld::tomeOfZuvuzes::getTournament(t);
    gld::TournamentRounds::buildRoster(t, static_cast<int>(record.get("maxZuvuzes").toInt()), knight);
    benchmark::DoNotOptimize(gld::tomeOfZuvuzes::getZuvuze(t, gld::CharacterObject::create(false, "", 1, true)));
}

void BM_MapCold(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        drawMap(10);
        state.PauseTiming();
        gld::TexturePack::deleteTexturePack("benchMap");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapCold)->Unit(benchmark::kMillisecond);

void BM_TowerCold(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        gld::DrawnClip tower = gld::DrawnClip::make("TourneyTowerMC");
        benchmark::DoNotOptimize(gld::Assets::convertToMovieClip(tower, "benchTower", "lastCastle", 1, 19));
        state.PauseTiming();
        gld::TexturePack::deleteTexturePack("benchTower");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TowerCold)->Unit(benchmark::kMillisecond);

void BM_Roster(benchmark::State& state) {
    setUp();
    for (auto _ : state) buildField(10);
}
BENCHMARK(BM_Roster)->Unit(benchmark::kMillisecond);

void BM_ColdOpen(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        drawMap(10);
        buildField(10);
        state.PauseTiming();
        gld::TexturePack::deleteTexturePack("benchMap");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
