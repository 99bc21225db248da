/*
 * Decides how a taunt looks and what it does to its target, drawing at random at two separate
 * moments. The kind that show picks must be handed on to effect, which rolls against resistance
 * and fills in the splat, the pose and the consequence. Of the three steps only effect can change
 * a record, by putting a buff on the target.
 */
#include "game/battle/TauntRules.h"

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {

using snippets::randomBetween;

TauntRules::Show TauntRules::show(const CharacterObject& taunter) {
    Show s;
    // With the Bracelet randomBetween is not called for the kind, so one draw fewer is taken.
    s.kind = taunter.hasEquippedItem("battle", SpecialItems::BURRITO_BRACELET) ? 5 : randomBetween(1, 3);
    switch (s.kind) {
        case 1:
            s.pose = {"Taunt1", false, Eyes::ANGRY, Mouth::OPEN};
            s.sounds = {"jestA_1"};
            s.tauntCircle = true;
            break;
        case 2:
            if (randomBetween(1, 2) == 1) {
                s.pose = {"Taunt3", false, Eyes::HAPPY, Mouth::RASPBERRY_A};
                s.sounds = {"chicken"};
            } else {
                s.restingZs = true;
                s.pose = {"Taunt2", false, Eyes::BLINK, Mouth::BLOW_KISS};
                s.sounds = {"jestA_1", "kisses"};
            }
            break;
        case 3:
            s.pose = {"Taunt4", false, Eyes::ANGRY, Mouth::BIG_SMILE};
            s.sounds = {"jestB_1"};
            break;
        default:
            s.pose = {"TauntFart", false, Eyes::SUSPICIOUS, Mouth::BIG_SMILE};
            s.sounds = {"fart" + std::to_string(randomBetween(1, 5))};
            break;
    }
    return s;
}

int TauntRules::resistance(const CharacterObject& taunter, const CharacterObject& target, bool targetIsPlayer) {
    int r = 50;
    if (taunter.hasEquippedItem("entourage", Entourage::KITTEN)) r = 80;
    if (taunter.hasEquippedItem("battle", SpecialItems::BANNER_OF_COURAGE)) r = 100;
    if (targetIsPlayer && target.hasEquippedItem("entourage", Entourage::BARD)) r = 0;
    return r;
}

TauntRules::Effect TauntRules::effect(const CharacterObject& taunter, CharacterObject& target, bool targetIsPlayer,
                                      int kind) {
    Effect e;
    const int r = resistance(taunter, target, targetIsPlayer);
    // Among the values resistance can return (50, 80, 100 and 0), 0 comes from the Bard rule
    // alone, so it doubles as the sign that the Bard is at work.
    e.bardTaunt = r == 0;
    // The draw has to be below r. A resistance of 50 ignores the taunt on 1..49, 100 still lets it
    // through on a draw of 100, and 0 ignores nothing.
    if (randomBetween(1, 100) < r) {
        e.ignored = true;
        e.splat = "Ignored";
        e.splatFrame = 1;
        e.targetPose = {"Standing", true, Eyes::SUSPICIOUS, Mouth::NORMAL};
        e.endTurnDelay = 500;
        return e;
    }
    e.splatFrame = 9;
    switch (kind) {
        case 1:
            e.attackPower = 1;
            e.splat = "Boom!";
            e.targetPose = {"Yield", false, Eyes::PAIN, Mouth::PAIN};
            break;
        case 2:
            e.splat = "Enraged!";
            e.targetPose = {"Shove", false, Eyes::SUSPICIOUS, Mouth::ANGRY};
            // The buff is written to the target at once, while the splat, pose and message are
            // only returned for the caller to show.
            EffectsList::processEffect(target, tomeOfKnowledge::getItemInfo("buff", EffectsList::ENRAGE_BUFF));
            e.message = target.characterName + " is enraged!\nAttack chance is halved";
            e.endTurnDelay = 250;
            break;
        case 3:
            e.splat = "Scared!";
            e.targetPose = {"Yield", false, Eyes::ANGRY, Mouth::FROWN};
            EffectsList::processEffect(target, tomeOfKnowledge::getItemInfo("buff", EffectsList::TERRIFY_BUFF));
            e.message = target.characterName + " is terrified\nAttacks do half damage";
            e.endTurnDelay = 250;
            break;
        // Kind 5 comes here, as would any number other than 1, 2 or 3.
        default:
            e.attackPower = 2;
            e.splat = "Fart!";
            e.splatFrame = 11;
            e.targetPose = {"Yield", false, Eyes::PAIN, Mouth::GRIMACE};
            break;
    }
    return e;
}

}  // namespace gld
