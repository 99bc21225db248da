/*
 * Draws a figure at 0.33 of its record's scale, with the record's bow as its weapon.
 */
#include "game/characters/Archer.h"

#include "game/characters/CharacterObject.h"
#include "game/core/GlobalVars.h"

namespace gld {

Archer::Archer(std::shared_ptr<CharacterObject> gObject) : Character(std::move(gObject)) {}

void Archer::constructed() {
    if (GlobalVars::gamePaused) takeBackReference();
}

void Archer::allIsReady() {
    if (!characterObject()) return;
    setScale(characterObject()->characterScale * kScale);
    characterObject()->effectsArray = Value::array();
}

// Runs after skinCharacter has set the ordinary weapon, so the bow picture replaces it.
void Archer::doSpecialTextures() {
    if (characterObject()) changeTexture("weapon", "weapon", characterObject()->bow);
}

}  // namespace gld
