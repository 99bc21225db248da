#include "game/characters/CharacterSeams.h"

#include <memory>

#include "game/characters/CharacterObject.h"
#include "game/characters/HorseObject.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/Knights.h"

namespace gld {

namespace {

// The tomes' source of knights: the player's record and the stable's new horses.
class RecordKnights : public Knights {
public:
    std::shared_ptr<KnightRecord> player() const override { return GlobalVars::myCharacterObject; }
    std::shared_ptr<HorseObject> newHorse() const override { return HorseObject::create(); }
};

}  // namespace

void installCharacterSeams() { Knights::install(std::make_shared<RecordKnights>()); }

}  // namespace gld
