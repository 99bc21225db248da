// What a knight's record costs: generating opponents (a tournament field, the face-off) and
// restoring a stored knight. Generating 1,000 opponents should stay well under 100 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace {

using namespace gld;

// The order matters. The reset comes first because creating the player fills
// GlobalVars::myCharacterObject, which BM_RestoreAKnight reads afterwards. Seeding before any
// record is created makes each benchmark start from the same random sequence. The stats are worked
// out last, once the level and tournament are set.
void setUpGame(int level, int tournament, bool running) {
    Trace::setQuiet(true);
    GlobalVars::reset();
    tomeOfKnowledge::setupTome();
    installCharacterSeams();
    Random::seedAll(1);
    const auto player = CharacterObject::create(true, "Percival", 1, false);
    player->characterLevel = level;
    player->currentTournament = tournament;
    player->tournamentInProgress = running;
    player->getCurrentStats(true);
}

void generate(benchmark::State& state, int level, int tournament, bool running) {
    setUpGame(level, tournament, running);
    std::vector<std::shared_ptr<CharacterObject>> field;
    // Clearing keeps the reserved capacity, so the vector never reallocates while being timed.
    // Releasing the previous pass's records is part of the measured time.
    field.reserve(1000);
    for (auto _ : state) {
        field.clear();
        for (int i = 0; i < 1000; ++i) field.push_back(CharacterObject::create(false, "", 1, true));
        benchmark::DoNotOptimize(field.data());
    }
    // Reports opponents per second rather than passes: 50 passes count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_ThousandOpponentsAtLevel20(benchmark::State& state) { generate(state, 20, 6, false); }
void BM_ThousandTournamentOpponentsAtLevel45(benchmark::State& state) { generate(state, 45, 15, true); }
void BM_ThousandOpponentsAtLevel1(benchmark::State& state) { generate(state, 1, 1, false); }

void BM_RestoreAKnight(benchmark::State& state) {
    setUpGame(30, 10, false);
    const auto knight = GlobalVars::myCharacterObject;
    // n % 10 + 1 runs 2 to 10 and then 1, twice over, so each id from 1 to 10 is added two times.
    for (int n = 1; n <= 20; ++n) knight->addInvItem("battle", n % 10 + 1, 1);
    // Saved once outside the loop, so a pass times creating a new record and loading into it, not
    // the saving.
    const Value stored = knight->saveFields();
    for (auto _ : state) {
        const auto loaded = CharacterObject::create(true, "Player", 1, false);
        loaded->loadVariables(stored);
        benchmark::DoNotOptimize(loaded.get());
    }
}

BENCHMARK(BM_ThousandOpponentsAtLevel20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandTournamentOpponentsAtLevel45)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandOpponentsAtLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreAKnight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
