// What a catalogue query costs: a weapon, an armour piece and a battle item, as the plain records
// scripts and saves read and, where the tree has them, as the typed records the game's own code
// reads. The plain-record benchmarks build at older commits too, so the two can be measured side
// by side from two build folders.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

#if __has_include("game/tomes/WeaponRecord.h")
#define GLD_TYPED_CATALOGUE 1
#endif

namespace {

using namespace gld;

constexpr std::array<std::string_view, 4> kKinds{"sword", "axe", "club", "bow"};
constexpr std::array<int, 8> kBattleItems{1, 4, 7, 102, 105, 203, 208, 312};

void setUp() {
    Trace::setQuiet(true);
    tomeOfKnowledge::setupTome();
}

// ---- plain records ----

void BM_WeaponInfoAsValue(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(tomeOfKnowledge::getWeaponInfo(kKinds[static_cast<std::size_t>(g % 4)], g));
    }
}

void BM_ArmourInfoAsValue(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(tomeOfKnowledge::getArmourInfo("breastplate", g));
    }
}

void BM_BattleItemInfoAsValue(benchmark::State& state) {
    setUp();
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % kBattleItems.size();
        benchmark::DoNotOptimize(tomeOfKnowledge::getBattleItemInfo(kBattleItems[i], 2));
    }
}

// A weapon's damage read from its plain record, as the knight's figures once did.
void BM_WeaponDamageFromValue(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(
            tomeOfKnowledge::getWeaponInfo(kKinds[static_cast<std::size_t>(g % 4)], g).get("damage").toNumber());
    }
}

BENCHMARK(BM_WeaponInfoAsValue);
BENCHMARK(BM_ArmourInfoAsValue);
BENCHMARK(BM_BattleItemInfoAsValue);
BENCHMARK(BM_WeaponDamageFromValue);

#ifdef GLD_TYPED_CATALOGUE
// ---- typed records ----

void BM_WeaponRecordTyped(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(tomeOfKnowledge::weapon(kKinds[static_cast<std::size_t>(g % 4)], g));
    }
}

void BM_ArmourRecordTyped(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(tomeOfKnowledge::armour("breastplate", g));
    }
}

void BM_BattleItemRecordTyped(benchmark::State& state) {
    setUp();
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % kBattleItems.size();
        benchmark::DoNotOptimize(tomeOfKnowledge::battleItem(kBattleItems[i], 2));
    }
}

void BM_WeaponDamageTyped(benchmark::State& state) {
    setUp();
    int g = 0;
    for (auto _ : state) {
        g = g % 10 + 1;
        benchmark::DoNotOptimize(tomeOfKnowledge::weaponDamage(kKinds[static_cast<std::size_t>(g % 4)], g));
    }
}

void BM_BattleItemRulesTyped(benchmark::State& state) {
    setUp();
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % kBattleItems.size();
        benchmark::DoNotOptimize(tomeOfKnowledge::battleItemRules(kBattleItems[i]));
    }
}

BENCHMARK(BM_WeaponRecordTyped);
BENCHMARK(BM_ArmourRecordTyped);
BENCHMARK(BM_BattleItemRecordTyped);
BENCHMARK(BM_WeaponDamageTyped);
BENCHMARK(BM_BattleItemRulesTyped);
#endif

}  // namespace

BENCHMARK_MAIN();
