// What one opponent turn's rules cost: an AI decision and the attack it makes, resolved to the
// damage landing, between two level-20 knights. The target is 0.1 % of a 16.7 ms frame (16.7 µs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "game/battle/AttackRoll.h"
#include "game/battle/DamageLanding.h"
#include "game/battle/HeadlessDuel.h"
#include "game/battle/HitChance.h"
#include "game/battle/HitDamage.h"
#include "game/battle/OpponentAi.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace {

using namespace gld;

struct Duel {
    std::shared_ptr<CharacterObject> hero, villain;
};

Duel setUpDuel() {
    Trace::setQuiet(true);
    GlobalVars::reset();
    tomeOfKnowledge::setupTome();
    installCharacterSeams();
    Random::seedAll(1);
    Duel d;
    d.hero = CharacterObject::create(true, "Percival", 1, false);
    d.hero->characterLevel = 20;
    d.hero->getLevelSkills();
    d.hero->getCurrentStats(true);
    d.villain = CharacterObject::create(false, "", 1, true);
    d.villain->getLevelSkills();
    for (auto& r : {d.hero, d.villain}) {
        r->busy = true;
        r->effectsArray = Value::array();
    }
    return d;
}

void BM_DecisionAndItsAttackResolved(benchmark::State& state) {
    Duel d = setUpDuel();
    DuelGeometry g;
    g.meleeRange = 170;
    g.combatDistance = 120;
    int parries = 0;
    for (auto _ : state) {
        // Keep both knights standing so every pass does the same work.
        d.hero->currentHealth = d.hero->maxHealth;
        d.hero->isAlive = true;
        d.hero->repairArmour(true);
        const OpponentAi::Choice c = OpponentAi::decide(*d.villain, 800, 680, g);
        benchmark::DoNotOptimize(c);
        AttackRoll::Input in;
        in.attackPower = c.action == OpponentAi::Action::Attack ? c.power : 2;
        in.combatDistance = g.combatDistance;
        in.meleeRange = g.meleeRange;
        const AttackRoll::Outcome o = AttackRoll::resolve(*d.villain, *d.hero, in);
        if (o.result == AttackRoll::Result::Hit) {
            const HitDamage::Outcome hit = HitDamage::resolve(*d.villain, *d.hero, o.hitPower, false);
            DamageLanding::Input land;
            land.amount = hit.landAmount;
            land.bypassArmour = hit.landBypassArmour;
            land.attackPower = hit.landPower;
            land.selfIsPlayer = true;
            benchmark::DoNotOptimize(DamageLanding::land(*d.hero, *d.villain, parries, land));
        }
    }
}
BENCHMARK(BM_DecisionAndItsAttackResolved);

void BM_HitChance(benchmark::State& state) {
    Duel d = setUpDuel();
    for (auto _ : state) benchmark::DoNotOptimize(HitChance::getAttackChance(*d.hero, *d.villain, 2));
}
BENCHMARK(BM_HitChance);

// A whole duel of two level-20 knights, AI against AI, headless: the ratio of the duel's own time
// to the wall time it took, the median over 100 seeds (target: 200 times real time with the
// figures on the null backend; 2,000 without advancing movements no rule reads).
void BM_HeadlessDuelTimesRealTime(benchmark::State& state) {
    Duel d = setUpDuel();
    std::vector<double> ratios;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const HeadlessDuel::Report r = HeadlessDuel::run(d.hero, d.villain, seed++, HeadlessDuel::Policy{});
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ratios.push_back(r.ms / std::max(wallMs, 1e-6));
        benchmark::DoNotOptimize(r.hash);
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters["xRealTime_median"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_HeadlessDuelTimesRealTime)->Iterations(100)->Unit(benchmark::kMillisecond);

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// Memory over 10,000 duels: the resident size after the first 1,000 and after all of them.
void BM_TenThousandDuelsMemory(benchmark::State& state) {
    Duel d = setUpDuel();
    for (auto _ : state) {
        long after1000 = 0;
        for (std::uint64_t seed = 1; seed <= 10000; ++seed) {
            benchmark::DoNotOptimize(HeadlessDuel::run(d.hero, d.villain, seed, HeadlessDuel::Policy{}).frames);
            if (seed == 1000) after1000 = residentKb();
        }
        state.counters["rssKb_after1000"] = static_cast<double>(after1000);
        state.counters["rssKb_after10000"] = static_cast<double>(residentKb());
    }
}
BENCHMARK(BM_TenThousandDuelsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
