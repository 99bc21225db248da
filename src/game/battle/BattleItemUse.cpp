/*
 * Works out what a battle item does when used and returns the result as plain data for the caller
 * to show. addEffect changes the knights' records and describes burst, pose and sound;
 * fireworkImpact separately decides whether a firework strikes, and teleportX draws a landing
 * place.
 */
#include "game/battle/BattleItemUse.h"

#include "game/battle/EffectsList.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/Mouth.h"
#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/Effects.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/values/NumberFormat.h"

namespace gld {

using snippets::randomBetween;

BattleItemUse::Outcome BattleItemUse::addEffect(CharacterObject& user, CharacterObject& opponent, int itemNum,
                                                const std::string& invType, bool userFacesRight,
                                                const Special& special) {
    Outcome o;
    o.item = tomeOfKnowledge::getItemInfo(invType, itemNum);
    const Value& item = o.item;
    const bool onHero = item.get("useOnHero").toBool();
    const std::string particle = item.get("particleEffect").isString() ? item.get("particleEffect").asString() : "none";
    const bool hasParticle = !particle.empty() && particle != "none";
    const std::string fn = item.get("specialFunction").isString() ? item.get("specialFunction").asString() : "";
    const bool firework = fn == "fireworkAttack";

    // A firework aimed at the opponent gets no burst here; its emitter comes from fireworkImpact,
    // and only if it lands.
    if (hasParticle && (onHero || !firework)) {
        o.burstAt = onHero ? BurstAt::User : BurstAt::Opponent;
        o.emitter = particle == "WindGust" ? (userFacesRight ? "WIND_GUST_LEFT" : "WIND_GUST_RIGHT") : particle;
        o.particleNumber = toInt32(item.get("particleNumber").toNumber());
    }

    // A special function replaces the ordinary effect, so neither wrote flag is set, and its name
    // is reported even without a callback.
    if (!fn.empty()) {
        o.specialFunction = fn;
        if (special) special(fn, itemNum);
    } else if (onHero) {
        EffectsList::processEffect(user, item);
        o.wroteUser = true;
    } else {
        EffectsList::processEffect(opponent, item);
        o.wroteOpponent = true;
    }
    // Recalculated after the effect so the user's stats include it; the opponent's are not
    // refreshed here.
    user.getCurrentStats(false);
    if (item.get("consumable").toBool()) user.removeInvItem("battle", itemNum, 1);

    // An unlisted animation leaves pose and sound at their defaults.
    const std::string anim = item.get("anim").isString() ? item.get("anim").asString() : "";
    if (anim == "ThrowFirework") {
        o.pose = {"ThrowFirework", false, Eyes::UP, Mouth::SMIRK};
        o.sound = "ThrowFirework";
    } else if (anim == "UseItemA") {
        o.pose = {"UseItemA", false, Eyes::DOWN, Mouth::getRandomMouth()};
        o.sound = "magic1";
    } else if (anim == "UseItemB") {
        o.pose = {"UseItemB", false, Eyes::BLINK, Mouth::NORMAL};
        o.sound = "magic3";
    } else if (anim == "DrinkPotion") {
        o.pose = {"DrinkPotion", false, Eyes::BLINK, Mouth::OPEN};
        o.sound = "drinkPotion";
    }
    if (firework || itemNum == SpecialItems::BAUBLE_OF_TELEPORTING) o.endTurnDelay = 0;
    return o;
}

BattleItemUse::Firework BattleItemUse::fireworkImpact(const CharacterObject& opponent, int itemNum) {
    Firework f;
    // Immunity is settled before the roll and reported apart from a miss, where both flags stay
    // unset.
    if (opponent.hasEquippedItem("battle", SpecialItems::SAPPHIRE_NECKLACE)) {
        f.immune = true;
        return f;
    }
    const Value item = tomeOfKnowledge::getBattleItemInfo(itemNum);
    // With an avoidance of 30, rolls 31 to 100 land, a 70 in 100 chance; at 100 none do. The
    // opponent is const, so applying the amount is left to the caller.
    if (randomBetween(1, 100) > opponent.fireworkAvoidance) {
        f.lands = true;
        f.amount = toInt32(item.get("effectAmount").toNumber());
        f.text = item.get("itemName").toString();
        f.emitter = item.get("particleEffect").toString();
        f.particleNumber = toInt32(item.get("particleNumber").toNumber());
    }
    return f;
}

// Keeps 50 clear of each side: 0 to 800 gives 50 to 750. The arena must be at least 100 wide for
// the bounds to stay in order.
double BattleItemUse::teleportX(double arenaLeftX, double arenaRightX) {
    return randomBetween(arenaLeftX + 50, arenaRightX - 50);
}

}  // namespace gld
