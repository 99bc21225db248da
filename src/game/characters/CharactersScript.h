#pragma once
#include <memory>

#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// A knight's record as a script value: a reference through which scripts read and write its
// fields by the record's field table (null for no record). The script bindings of the core reach
// myCharacterObject and villainCharacterObject through it.
Value characterValue(const std::shared_ptr<CharacterObject>& record);

// Makes the records reachable from scripts: the constructors "CharacterObject" (player, name,
// num, randomize; a player's record becomes myCharacterObject, as in the game) and "HorseObject",
// the record's operations as methods ("CharacterObject.addXP", "CharacterObject.hasEquippedItem",
// "HorseObject.randomizeHorse", ...), and the id vocabularies as roots ("Eyes", "Mouth",
// "SkillNames", "BattleTypes") with "Eyes.getRandomEye" and "Mouth.getRandomMouth".
void registerCharactersScript();

}  // namespace gld
