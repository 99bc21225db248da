/*
 * Turns a fighter's special moves into numbers, poses and record changes, keeping no state of its
 * own. Functions that take a const record just compute, while those that take a mutable one have
 * already changed it when they return. The caller plays the returned pose and sound and applies
 * the returned damage.
 */
#include "game/battle/FighterActions.h"

#include <algorithm>
#include <cmath>

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/characters/WeaponSwitch.h"
#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

double FighterActions::shovePower(const CharacterObject& shover) { return 40.0 + 8.0 * shover.strength; }

int FighterActions::shoveStamina(const CharacterObject& shover) { return toInt32(std::trunc(1.5 * shover.vitality)); }

bool FighterActions::canSacrifice(const CharacterObject& record) {
    return record.currentArmour >= 0.33 * record.maxArmour;
}

FighterActions::Damage FighterActions::sacrifice(CharacterObject& record) {
    // With maxArmour 50 this is 16.5 rounded up to 17, so 17 health is given and 17 damage handed
    // back. Nothing here tests canSacrifice; the caller asks first.
    const int amount = toInt32(std::ceil(0.33 * record.maxArmour));
    record.heal(amount);
    return {amount, false, 1, ""};
}

std::string FighterActions::sacrificeMessage(const CharacterObject& record, int amount) {
    return record.characterName + " sacrifices armour for " + std::to_string(amount) + " health!";
}

FighterActions::Damage FighterActions::cleaveBacklash(const CharacterObject& cleaver) {
    return {toInt32(std::ceil(0.8 * cleaver.maxHealth)), true, 3, "Argh!"};
}

FighterActions::Smite FighterActions::chargeUp(CharacterObject& record) {
    Smite s;
    // Read before the buff below is processed, so n is the charge held on entry. Clamping keeps
    // the pose within ChargeUp1 to ChargeUp3; an entry value of 2 gives ChargeUp3 and a strike.
    const int n = std::clamp(EffectsList::getEffectDuration(record, Effects::CHARGE_UP), 0, 2);
    s.pose = {"ChargeUp" + std::to_string(n + 1), true, Eyes::BLINK, Mouth::FROWN};
    s.strikes = n == 2;
    if (!s.strikes) EffectsList::processEffect(record, tomeOfKnowledge::getItemInfo("buff", EffectsList::SMITE_BUFF));
    return s;
}

void FighterActions::pushLuck(CharacterObject& record) {
    record.luck = std::max(0, record.luck - 1);
    EffectsList::processEffect(record, tomeOfKnowledge::getItemInfo("buff", EffectsList::LUCKY_BUFF));
}

FighterActions::Fart FighterActions::direFart(const CharacterObject& farter) {
    Fart f;
    f.pose = {"TauntFart", false, Eyes::SUSPICIOUS, Mouth::getRandomMouth()};
    f.sound = randomBetween(1, 5);
    // Draws 51 to 100 kill, an even chance. The mouth, sound and kill draws share a sequence, so
    // reordering them changes seeded results.
    f.kills = randomBetween(1, 100) > 50;
    if (!f.kills) f.backfire = {toInt32(std::trunc(0.25 * farter.maxHealth)), true, 2, "Fart backfires!"};
    return f;
}

void FighterActions::switchWeapon(CharacterObject& record, const std::string& wType) {
    WeaponSwitch::apply(record, wType);
}

}  // namespace gld
