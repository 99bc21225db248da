#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Random.h"
#include "support/GameLoopTest.h"

namespace gld::towntest {

// A fresh game for each rule test: the catalogue loaded, the records' seams installed and a new
// knight as the player, whose active followers a test chooses.
class TownRulesTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        tomeOfKnowledge::setupTome();
        installCharacterSeams();
        knight = CharacterObject::create(true, "Percival", 1, false);
    }
    void TearDown() override {
        knight.reset();
        GameLoopTest::TearDown();
    }

    // Makes exactly these followers active (the first slots), in order.
    void activeFollowers(std::initializer_list<int> ids) {
        knight->maxEntourageEquippedSlots = static_cast<int>(ids.size()) > 0 ? static_cast<int>(ids.size()) : 1;
        int slot = 0;
        for (int id : ids) knight->entourageInventory.setAt(slot++, tomeOfKnowledge::getEntourageItemInfo(id, 1));
        if (ids.size() == 0) knight->entourageInventory.setAt(0, Value::null());
    }
    static void queue(int min, int max, int v) { Random::rules().queueDraw(min, max, v); }
    static std::size_t queued() { return Random::rules().queuedDraws(); }

    std::shared_ptr<CharacterObject> knight;
};

}  // namespace gld::towntest
