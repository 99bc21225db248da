#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "game/battle/EffectsList.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/tomes/Achievements.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "unit/game/characters/CharacterTestSupport.h"

namespace gld::testing {

// The player's knight and one opponent, both busy (a recomputation keeps their health), with
// chosen stats, and the rules' dice scripted by queued draws.
class BattleTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        hero = newKnight("Percival");
        villain = newOpponent(false, "Mordred");
        setStats(*hero, 5, 5, 5, 5);
        setStats(*villain, 5, 5, 5, 5);
    }
    void TearDown() override {
        Random::rules().clearQueuedDraws();
        CharacterTest::TearDown();
    }

    static void setStats(CharacterObject& c, int strength, int vitality, int agility, int wits) {
        c.busy = false;
        c.baseStrength = strength;
        c.baseVitality = vitality;
        c.baseAgility = agility;
        c.baseWits = wits;
        c.getCurrentStats(true);
        c.busy = true;
        c.effectsArray = Value::array();
    }
    // The next dice results, any bounds.
    static void draws(std::initializer_list<int> values) {
        for (int v : values) Random::rules().queueDraw(v);
    }
    // The next result of a draw of lo..hi; draws of other bounds before it come from the stream.
    static void drawOf(int lo, int hi, int v) { Random::rules().queueDraw(lo, hi, v); }
    static std::size_t drawsLeft() { return Random::rules().queuedDraws(); }

    // A buff (2 Smite, 3 Enrage, 4 Terrify, 5 Lucky) on the record's list.
    static void buff(CharacterObject& c, int n) {
        EffectsList::processEffect(c, tomeOfKnowledge::getItemInfo("buff", n));
    }
    // The item in the first free position of the equipped bar, all five positions usable.
    static void equip(CharacterObject& c, const std::string& kind, int n, int qty = 1) {
        Value& list = kind == "battle" ? c.battleInventory : c.entourageInventory;
        if (!list.isArray()) list = Value::array();
        (kind == "battle" ? c.maxBattleEquippedSlots : c.maxEntourageEquippedSlots) = 5;
        for (std::size_t i = 0; i < 5; ++i) {
            if (list.at(i).isObject()) continue;
            list.setAt(i, tomeOfKnowledge::getItemInfo(kind, n, qty));
            return;
        }
    }

    std::shared_ptr<CharacterObject> hero, villain;
};

// The constants' names of achievements, for comparing lists of them.
inline std::vector<std::string_view> names(const std::vector<Achievements::Entry>& entries) {
    std::vector<std::string_view> out;
    for (const auto& e : entries) out.push_back(e.name());
    return out;
}

}  // namespace gld::testing
