#include "game/characters/CharacterSeams.h"

#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/base/Trace.h"

namespace gld {

namespace {

std::shared_ptr<ValueObject> playerRecord() { return GlobalVars::myCharacterObject; }

// The record behind a value object the tomes hand back, when it is a knight's record.
CharacterObject* asCharacter(ValueObject& record, const char* what) {
    auto* c = dynamic_cast<CharacterObject*>(&record);
    if (!c) Trace::line(std::string("characters: ") + what + " was given a " + record.className() + ", not a knight");
    return c;
}

}  // namespace

void installCharacterSeams() {
    tomeOfKnowledge::readPlayerField = [](std::string_view field) -> std::optional<Value> {
        const auto& player = GlobalVars::myCharacterObject;
        if (!player) return std::nullopt;
        return player->getField(field);
    };

    tomeOfTime::seams.myCharacterObject = playerRecord;
    tomeOfTime::seams.changeHunger = [](ValueObject& record, double amt) {
        if (auto* c = asCharacter(record, "tomeOfTime.changeHunger")) c->changeHunger(amt);
    };
    tomeOfTime::seams.changeFatigue = [](ValueObject& record, double amt) {
        if (auto* c = asCharacter(record, "tomeOfTime.changeFatigue")) c->changeFatigue(amt);
    };
    tomeOfTime::seams.newHorseObject = [] { return HorseObject::create(); };

    tomeOfZuvuzes::seams.myCharacterObject = playerRecord;
    tomeOfZuvuzes::seams.randomizeItems = [](ValueObject& record, bool doMax) {
        if (auto* c = asCharacter(record, "tomeOfZuvuzes.randomizeItems")) c->randomizeItems(doMax);
    };
    tomeOfZuvuzes::seams.getCurrentStats = [](ValueObject& record, bool init) {
        if (auto* c = asCharacter(record, "tomeOfZuvuzes.getCurrentStats")) c->getCurrentStats(init);
    };
}

}  // namespace gld
