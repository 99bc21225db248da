/*
 * Works out the tavern's prices from the knight's level and builds the lines spoken over them.
 * Each function is stateless: numbers and records go in, a price or a finished sentence comes out,
 * and no gold or stars change hands here. An offer takes its price as an argument instead of
 * working it out, so the caller must quote the same figure it will charge. Replies to an offer are
 * chosen by its view name, with the room's line as the fallback.
 */
#include "game/town/TavernRules.h"

#include <algorithm>
#include <cmath>

#include "game/characters/HorseObject.h"
#include "game/core/snippets.h"
#include "game/tomes/ItemRecord.h"

namespace gld {
namespace {

// This limit matters only for a level of 0 or less: level 1 already costs 162 - 50 = 112 gold.
constexpr int kRoomFloor = 50;
constexpr int kMealFloor = 10;

}  // namespace

int TavernRules::roomCost(int level) {
    // ceil(level x 1.2 x 135) - 50, which is 162 x level - 50 exactly; at least 50.
    return std::max(kRoomFloor, 162 * level - 50);
}

// Level 1 pays 75 + 25 = 100 gold, and each further level adds 25.
int TavernRules::cupsFee(int level) { return 75 + 25 * level; }

// Level 10 with dish 5 gives 550 + 200 - 500 = 250 tenths, so 25 gold; the abbot makes that 13,
// the strongman alone 50, and the two together 26. Level 1 with dish 3 gives -325 tenths, cut to
// -32 gold, which the clamp at the end lifts to 10.
TavernRules::Meal TavernRules::mealCost(int level, int dish, bool abbot, bool strongman) {
    Meal m;
    // level x 1.1 x 5 + dish x 4 - 50 in tenths, so the cut toward zero is exact.
    const long long tenths = 55LL * level + 40LL * dish - 500;
    long long price = tenths / 10;
    // Halving comes before doubling and rounds up, so the order shows in the price: 25 becomes 13
    // and then 26, where doubling first would end at 25.
    if (abbot) {
        price = static_cast<long long>(std::ceil(static_cast<double>(price) / 2));
        m.abbotMessage = true;
    }
    if (strongman) {
        price *= 2;
        // With both followers present the price is still doubled, but only the abbot's message is
        // flagged, so at most one of the two is set.
        m.strongmanMessage = !abbot;
    }
    // Clamping last means neither a discount nor a negative base can take the meal below the
    // floor. The sum stays in long long until here, and the upper limit brings it back into the
    // range of an int.
    m.price = static_cast<int>(std::clamp<long long>(price, kMealFloor, 1'000'000'000));
    return m;
}

std::string TavernRules::roomOffer(int price) {
    return "I have a lovely cosy room available upstairs for a mere " + snippets::addCommas(price) +
           " gold.\n\nIf you stay the night, you'll get a complimentary roast dinner here at the tavern too.\n\nAre "
           "you "
           "interested?";
}

std::string TavernRules::cupsOffer(int fee) {
    return "You look like a knight who would enjoy a game of Magic Cups!\n\nChoose which cup the item is under, and "
           "win the prize!\n\nJust " +
           std::to_string(fee) + " gold to play. Interested?";
}

std::string TavernRules::haircutOffer(int price) {
    return "Yes! Wonderful idea!\n\nMaybe you'd like a beard trim? Maybe some colour in your hair, Or perhaps an "
           "earring or even a scar?\n\nOnly " +
           std::to_string(price) + " stars to make you the most stylish knight in town!";
}

std::string TavernRules::foodOffer(int wording, const std::string& dish, int price) {
    const std::string p = snippets::addCommas(price);
    // A wording outside 1..5 is read as the nearest end, so 0 gives the first line and 9 the last.
    // The fifth wording is the default branch.
    switch (std::clamp(wording, 1, kFoodWordings)) {
        case 1: return "You're in luck... the chef's special tonight is " + dish + ".\n\nOnly " + p + " gold. Hungry?";
        case 2:
            return "After a meal? Let me see, the chef has just whipped up some delicious " + dish +
                   ", fresh from the kitchen.\n\nOnly " + p + " gold. Take your fancy?";
        case 3:
            return "Hungry? You've come to the right place. The special of the day is " + dish + ".\n\nOnly " + p +
                   " gold. Whet your appetite?";
        case 4:
            return "Come, take a load off your feet and sit down by the fire. You look like a knight who might enjoy a "
                   "hearty serve of " +
                   dish + ".\n\nOnly " + p + " gold. What say you, hungry?";
        default:
            return "Hungry, you say? Let me see what we've got. The chef's special this evening is " + dish +
                   ".\n\nOnly " + p + " gold. How can you resist?";
    }
}

// The views point at string literals, which live as long as the program, so a caller may keep
// them. A name that matches none of the three tests gets the room's answer.
std::string_view TavernRules::declined(std::string_view view) {
    if (view == "viewGourdfling")
        return "Probably a wise choice, young master.\n\nYou know what they say, a fool and their gold are soon "
               "parted.";
    if (view == "viewHaircut")
        return "Fine! If you want to go around looking like Sir Scruffy McStink, that's up to you. But you won't be "
               "winning this maiden's heart any time soon!";
    if (view == "viewFood")
        return "Hmph! The chef will be most displeased.\n\nWell then, you might as well go fishing and find your own "
               "food, you won't find better than here!";
    return "Suit yourself, but remember we close at midnight.\n\nYou don't want to be sleeping outside in a dangerous "
           "town like this.";
}

// Returns an owned string where declined returns a view, because the haircut line is joined with
// kLegend at run time. Here too an unmatched name falls through to the room's line.
std::string TavernRules::tooPoor(std::string_view view) {
    if (view == "viewFood")
        return "This is not a charity, Sir Zuvuze.\n\nYou know very well you don't have enough gold to dine here, go "
               "earn up an appetite and return.";
    if (view == "viewHaircut")
        return "How to put this delicately... you don't have enough stars to get a haircut.\n\nCome back when you do "
               "and the barber will make you look as noble as " +
               std::string(kLegend) + " himself!";
    if (view == "viewGourdfling")
        return "Alas for you! You've not enough gold to play Magic Cups today.\n\nGo fight some battles then come back "
               "for the thirty most exciting seconds of your day, guaranteed!";
    return "Well...this is embarrassing.\n\nSir Zuvuze, you have not the coin to spend the night here. Might I suggest "
           "you try setting up camp in the woods?";
}

std::string TavernRules::favouriteMeal(const std::string& dish) {
    return "Enjoy your " + dish + "...\n\n[FAVOURITE FOOD DISCOVERED!\n+2 VITALITY!]\n\nAnything else?";
}

std::string TavernRules::allergicMeal(const std::string& dish) {
    return "Here's your " + dish +
           "...\n\n[ALLERGIC TO MEAL!\n-2 VITALITY!]\n\nOh, I'm so sorry. We'll have someone clean the mess up. "
           "Ewww...";
}

std::string TavernRules::describeHorse(const HorseObject& horse) {
    // Above type 1 the horse is free to take, so its age, colour and price are left out of the
    // text.
    if (horse.horseTypeNum > 1)
        return "A legendary fantasy " + horse.horseType + " known as " + horse.characterName +
               ".\n\nThis horse is yours take with you if you choose.";
    return "A " + std::to_string(horse.age) + " year old " + horse.skinColorName + " " + horse.horseType + " called " +
           horse.characterName + ".\n\n" + "It can be yours for " + snippets::addCommas(horse.itemValue) + " stars.";
}

std::string TavernRules::describeFollower(const ItemRecord& follower, int knightLevel) {
    std::string s = follower.itemName + " ( " + snippets::addCommas(follower.itemValue.value_or(0)) + " stars )\n\n";
    // A follower of the knight's own level is described in full. Only a higher one, say level 6
    // against a knight of 5, has the level notice in place of the description; the price heads
    // both, and a missing price reads as 0.
    if (follower.itemLevel > knightLevel)
        return s + "This follower will only follow knights of at least level " + std::to_string(follower.itemLevel) +
               ".\n\n";
    return s + follower.description + "\n";
}

std::string TavernRules::notEnoughStars(const std::string& followerName) {
    return "You do not have enough stars to hire " + followerName + ".";
}

// The flag only picks the text. Nothing is added to the entourage here, so the caller settles the
// hire itself.
std::string TavernRules::hired(const std::string& followerName, bool heldTheMost) {
    if (heldTheMost)
        return followerName +
               " is already in your entourage.\n\nRemember, your entourage will wait here at the tavern for you, but "
               "you may assign people to your daily followers at the start of each morning.";
    return followerName +
           " has joined your entourage! They will wait here at the tavern for you, but you may assign them to your "
           "daily followers at the start of each morning.";
}

}  // namespace gld
