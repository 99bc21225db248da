// What one opponent turn's rules cost: an AI decision and the attack it makes, resolved to the
// damage landing, between two level-20 knights. The target is 0.1 % of a 16.7 ms frame (16.7 µs).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/battle/AttackRoll.h"
#include "game/battle/DamageLanding.h"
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

}  // namespace

BENCHMARK_MAIN();
