#pragma once
#include "support/GameLoopTest.h"
#include "support/TraceCapture.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/CharacterFigure.h"
#include "game/characters/CharacterFlavour.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/CharacterSeams.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/Knights.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/values/Json.h"

namespace gld::testing {

using TraceCapture = ::TraceCapture;

// A figure that notes the bones it is asked to throw off.
class FakeFigure : public CharacterFigure {
public:
    void throwBone(const std::string& bone, const std::string& piece, bool isVisible) override {
        thrown.push_back(bone + "/" + piece + (isVisible ? "" : " (hidden)"));
    }
    std::vector<std::string> thrown;
};

// A fresh game for every test (GameLoopTest): the registry and the tomes as at start-up, the
// records' seams installed, no screens listening and the dice seeded.
class CharacterTest : public testsupport::GameLoopTest {
protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        GlobalVars::stageW = 800;
        GlobalVars::stageH = 600;
        GlobalVars::stageWC = 400;
        GlobalVars::stageHC = 300;
        tomeOfKnowledge::setupTome();
        installCharacterSeams();
        Random::seedAll(7);
    }

    static std::shared_ptr<CharacterObject> newKnight(const std::string& name = "Percival") {
        return CharacterObject::create(true, name, 1, false);
    }
    static std::shared_ptr<CharacterObject> newOpponent(bool randomize = true, const std::string& name = "") {
        return CharacterObject::create(false, name, 1, randomize);
    }

    static Value field(const CharacterObject& c, std::string_view name) {
        const auto v = c.getField(name);
        EXPECT_TRUE(v.has_value()) << name;
        return v ? *v : Value();
    }
    static std::string json(const CharacterObject& c, std::string_view name) { return toJson(field(c, name)); }

    // A battle item as the catalogue makes it, with a quantity.
    static Value battleItem(int n, int qty = 1) { return tomeOfKnowledge::getBattleItemInfo(n, qty); }

    // A row of live effects: [item, stat, turns, amount, name, percent, status].
    static Value effectRow(int item, const std::string& stat, int turns, double amount, bool percent, bool status) {
        return Value::array(
            {Value(item), Value(stat), Value(turns), Value(amount), Value("Test Item"), Value(percent), Value(status)});
    }
};

}  // namespace gld::testing
