/*
 * Goes through the followers in a fixed order, changes the knight's record at once and returns the
 * messages and sounds for the caller to present. A flag on the record is set with the gift, so
 * calling again does not repeat it. A failed roll sets no flag, so a later call that still meets
 * the conditions rolls anew. The last three followers share one chain, so one call brings at most
 * one of their gifts.
 */
#include "game/town/FollowerGifts.h"

#include <algorithm>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "game/tomes/Entourage.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {
namespace {

constexpr int kDandyHour = 7, kPrincessHour = 8;
constexpr int kDandyGoldPerLevel = 75, kPrincessStars = 2;
constexpr int kEveningAfter = 17, kBreakfastAfter = 7;
constexpr int kDandyChance = 50, kScientistChance = 20, kPortlyChance = 10;
constexpr int kFirstPotion = 1, kLastPotion = 9;

bool active(const CharacterObject& k, int follower) { return k.hasEquippedItem("entourage", follower) > 0; }
// A chance of 20 succeeds on the rolls 1 to 20.
bool draw(int chance) { return snippets::randomBetween(1, 100) <= chance; }

std::string itemName(int number) {
    // An item the catalogue doesn't return as an object gives an empty name, not an error.
    const Value info = tomeOfKnowledge::getBattleItemInfo(number);
    return info.isObject() ? info.get("itemName").toString() : std::string();
}

}  // namespace

std::vector<FollowerGifts::Gift> FollowerGifts::bring(CharacterObject& k) {
    std::vector<Gift> gifts;
    const int hour = k.currentHour;
    if (!k.dandyGaveCash && active(k, Entourage::COURT_DANDY) && hour == kDandyHour && draw(kDandyChance)) {
        k.dandyGaveCash = true;
        // A knight of level 4 receives 300 gold.
        const int gift = k.characterLevel * kDandyGoldPerLevel;
        gifts.push_back({"The court dandy and his wealthy estate has generously provided you with " +
                             std::to_string(gift) + " gold.",
                         "goldcoins"});
        k.addGold(gift);
    }
    if (!k.princessGaveGold && active(k, Entourage::SPOILT_PRINCESS) && hour == kPrincessHour) {
        k.princessGaveGold = true;
        // The stars go straight onto the record, with no entry in the returned list.
        k.addStars(kPrincessStars);
    }
    // The hour must be 18 or later. When this roll fails, the Portly Child and then the Baker are
    // still tried in the same call.
    if (active(k, Entourage::SCIENTIST) && !k.scientistMadePotion && hour > kEveningAfter && draw(kScientistChance)) {
        const int number = snippets::randomBetween(kFirstPotion, kLastPotion);
        k.addInvItem("battle", number, 1);
        gifts.push_back({"The Scientist created a potion for you!\nYou received: 1x " + itemName(number) + ".", ""});
        k.scientistMadePotion = true;
    } else if (active(k, Entourage::PORTLY_CHILD) && !k.fatKidStoleSomethingToday && hour > kEveningAfter &&
               draw(kPortlyChance)) {
        const int number = tomeOfKnowledge::getReward();
        k.addInvItem("battle", number, 1);
        gifts.push_back({"The Portly Child has stolen something for you!\nYou received: 1x " + itemName(number) + ".",
                         "fatKidYell"});
        k.fatKidStoleSomethingToday = true;
    } else if (active(k, Entourage::BAKER) && !k.bakerMadeBreakfast && hour > kBreakfastAfter) {
        // The meal is a quarter of the full measure, 25 of 100, and the word returned by
        // changeHunger ends the message.
        const std::string word = k.changeHunger(k.maxHunger / 4);
        gifts.push_back({"The Baker has made a delicious breakfast for you!\nYou eat it and feel " + word, ""});
        k.bakerMadeBreakfast = true;
    }
    return gifts;
}

}  // namespace gld
