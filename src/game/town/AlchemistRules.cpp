/*
 * Holds the alchemist's fixed tables and turns plain numbers and item records into decisions and
 * texts. The functions keep no state between calls and never touch the knight or the screen; the
 * caller passes in what is carried, held and free. buyDimmed is the shared test behind both the
 * look of the Buy button and the refusal text, which keeps the two in agreement. Lookups return
 * pointers into static tables, so they stay valid and must not be deleted.
 */
#include "game/town/AlchemistRules.h"

#include <algorithm>

#include "game/core/ButtonName.h"
#include "game/core/snippets.h"
#include "game/tomes/ItemRecord.h"

namespace gld {

// The order matters: AlchemistMenu::activateButtons matches these entries to its button fields by
// index.
const std::array<AlchemistRules::Group, 4>& AlchemistRules::groups() {
    static const std::array<Group, 4> g = {{
        {"potion", ButtonName::BUY_POTIONS, "Potions", 410, 180,
         "Potions are single use items that can heal, revive or even make you stronger and faster."},
        {"amulet", ButtonName::BUY_AMULETS, "Amulet", 520, 180,
         "Amulets are single use items that when broken upon the ground can alter the very fabric of reality around "
         "you."},
        {"firework", ButtonName::BUY_FIREWORKS, "Fireworks", 630, 180,
         "Fireworks are single use items that when launched can afflict great and terrible damage upon those they "
         "hit."},
        {"misc", ButtonName::BUY_MISC, "Misc", 740, 180,
         "I have many other, shall we say, unclassifiable treasures... take a look for yourself."},
    }};
    return g;
}

const AlchemistRules::Group* AlchemistRules::groupOfButton(std::string_view button) {
    for (const Group& g : groups())
        if (g.button == button) return &g;
    return nullptr;
}

// The amount is what the knight pays and gives is what he receives. The entries follow the two
// constants: 10 stars * 200 = 2000 gold, and 5000 gold / 500 = 10 stars. Names must be unique
// because rate() returns the first match.
const std::array<AlchemistRules::Rate, 6>& AlchemistRules::rates() {
    static const std::array<Rate, 6> r = {{
        {"transmute1", ButtonName::TRANSMUTE, "1 star", 440, 260, true, 1, 200,
         "I can't do it.\n\nYou need at least one star."},
        {"transmute2", ButtonName::TRANSMUTE, "10 stars", 580, 260, true, 10, 2000,
         "It's not possible.\n\nYou need at least ten stars."},
        {"transmute3", ButtonName::TRANSMUTE, "100 stars", 720, 260, true, 100, 20000,
         "I'm sorry, you don't have enough stars.\n\nYou need at least one hundred stars."},
        {"transmute4", ButtonName::GOLD, "500 gold", 440, 400, false, 500, 1,
         "It's not going to happen.\n\nYou need at least 500 gold."},
        {"transmute5", ButtonName::GOLD, "1,000 gold", 580, 400, false, 1000, 2,
         "I can't make something from nothing.\n\nYou need at least 1,000 gold."},
        {"transmute6", ButtonName::GOLD, "5,000 gold", 720, 400, false, 5000, 10,
         "No chance.\n\nYou need at least 5,000 gold."},
    }};
    return r;
}

// Returns null for a name that is no rate, which lets clickHandler try any tapped name here.
const AlchemistRules::Rate* AlchemistRules::rate(std::string_view name) {
    for (const Rate& r : rates())
        if (r.name == name) return &r;
    return nullptr;
}

AlchemistRules::Place AlchemistRules::gridPlace(int s) {
    // Rows hold four, and the row stops at index 2. Picture 5 gets row 1, column 1, so x 430 and y
    // 385. Picture 13 stays in row 2 as column 5, at x 830, so further pictures run on to the
    // right.
    const int row = std::clamp((s - 1) / 4, 0, 2);
    const int col = s - 4 * row;
    return {330.0 + 100.0 * col, 300.0 + 85.0 * row};
}

// The level test comes first, so an item above the knight's level shows its required level and
// cost but no description. An item without a value is priced at 0.
std::string AlchemistRules::describe(const ItemRecord& item, int carried, int knightLevel) {
    const std::string price = snippets::addCommas(item.itemValue.value_or(0));
    if (item.itemLevel > knightLevel)
        return item.itemName + "\n" + "This item is only available to knights of at least level " +
               std::to_string(item.itemLevel) + "." + "\nCost: " + price + " stars.";
    // Applies to single-copy items only; stackable ones go on to the full text with the count
    // owned.
    if (carried == 1 && item.maxQty == 1) return item.itemName + "\nYou already own this item.";
    std::string s = item.itemName + "\n" + item.flavourText + " " + item.description;
    if (item.maxQty > 1)
        s += "\nYou own " + std::to_string(carried) + " of " + std::to_string(item.maxQty) + " of these.";
    return s + "\nYour price, " + price + " stars.";
}

// Stars are left out on purpose of this test; buyRefusal checks them separately.
bool AlchemistRules::buyDimmed(const ItemRecord& item, int carried, int knightLevel) {
    return carried >= item.maxQty || item.itemLevel > knightLevel;
}

// The first failing test decides the answer: backpack space, then level, then the carrying limit,
// then price.
std::string AlchemistRules::buyRefusal(const ItemRecord& item, int carried, int knightLevel, int stars, int freeSlots) {
    // Space matters only for the first copy. With 2 of 3 already carried, a full backpack does not
    // stop the purchase.
    if (carried == 0 && freeSlots < 1) return std::string(kBackpackFull);
    if (buyDimmed(item, carried, knightLevel)) {
        if (item.itemLevel > knightLevel) return std::string(kTooPowerful);
        return "You cannot purchase any more of this item ( max " + std::to_string(item.maxQty) + ".)";
    }
    if (item.itemValue.value_or(0) > stars) return "You do not have enough stars to buy the " + item.itemName + ".";
    return {};
}

// Expects the count after the purchase. With maxQty 3, a count of 2 gives "2/3" and an offer of
// more, while 3 gives the sold-out text.
std::string AlchemistRules::bought(const ItemRecord& item, int carried) {
    if (carried >= item.maxQty) {
        if (item.maxQty == 1) return item.itemName + " purchased.\n\nCan I interest you in any other items?";
        return item.itemName + " purchased.\n\nYou've bought all the " + item.itemName +
               "s you can carry.\n\nAnything else you're after?";
    }
    return "Thanks for your purchase. You now own " + std::to_string(carried) + "/" + std::to_string(item.maxQty) +
           " of this item.\n\nWant to buy any more?";
}

// Quotes the constants, not the menu's transmuteRatio fields, so a new ratio has to be changed in
// both places.
std::string AlchemistRules::rateText() {
    return std::to_string(kGoldForStar) + " gold can be turned into one star.\n\n1 star can be turned into " +
           std::to_string(kStarsToGold) + " gold.\n\nWill you transmute your currencies?";
}

std::string AlchemistRules::starsTransmuted(std::string_view exclamation, int stars, int gold, int goldHeld,
                                            int starsHeld) {
    // Only a single star is written as a word; 10 becomes "10 stars".
    const std::string what = stars == 1 ? std::string("one star") : std::to_string(stars) + " stars";
    return "**" + std::string(exclamation) + "!**\n\nI just transmuted " + what + " into " + std::to_string(gold) +
           " gold pieces.\n\nYou now have " + snippets::addCommas(goldHeld) + " gold and " + std::to_string(starsHeld) +
           " stars.";
}

std::string AlchemistRules::goldTransmuted(std::string_view exclamation, int gold, int stars, int goldHeld,
                                           int starsHeld) {
    return "**" + std::string(exclamation) + "!**\n\nI just transmuted " + std::to_string(gold) + " gold into " +
           std::to_string(stars) + " stars.\n\nYou now have " + snippets::addCommas(goldHeld) + " gold and " +
           std::to_string(starsHeld) + " stars.";
}

std::string_view AlchemistRules::exclamation(int n) {
    // Clamping keeps the index inside the table: -3 picks the first entry and 20 the last.
    return kExclamations[static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(kExclamations.size()) - 1))];
}

}  // namespace gld
