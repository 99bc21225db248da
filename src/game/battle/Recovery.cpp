/*
 * Applies a fighter's recovery to its record and returns the amounts, so a caller can show them
 * without adding them again.
 */
#include "game/battle/Recovery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/Effects.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

Recovery::Amounts Recovery::regenStats(CharacterObject& record, bool doHeal) {
    Amounts a;
    if (!record.isAlive) return a;
    if (doHeal) {
        a.health = record.vitality;
        a.stamina = toInt32(5.0 * record.vitality);
        record.heal(a.health);
    } else {
        // Vitality 10 gives 2.5, cut to 2; a vitality from 0 to 3 gives no stamina.
        a.stamina = toInt32(std::trunc(record.vitality * 0.25));
    }
    record.changeStamina(a.stamina);
    return a;
}

Recovery::Rest Recovery::rest(CharacterObject& record, int restAmt) {
    Rest r;
    r.sound = randomBetween(1, 2);
    if (randomBetween(1, 2) == 1) {
        r.pose = {"Rest" + std::to_string(randomBetween(1, 4)), true, Eyes::BLINK, Mouth::SMIRK};
    } else {
        r.pose.name = "Rest" + std::to_string(randomBetween(1, 4));
        r.pose.loop = true;
        r.pose.eyes = Eyes::getRandomEye();
        r.pose.mouth = Mouth::getRandomMouth();
    }
    // restAmt is held to 0..10 before the lucky extra is added, so resting with 2 gives three full
    // recoveries when lucky, and 11 is the highest count.
    const int times = std::clamp(restAmt, 0, 10) + (EffectsList::has(record, Effects::LUCKY) ? 1 : 0);
    for (int i = 0; i < times; ++i) r.recoveries.push_back(regenStats(record, true));
    return r;
}

}  // namespace gld
