#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/tomes/ItemRecord.h"

namespace gld {

// The alchemist's rules and lines as plain functions: the groups and their places, an item's
// description, the purchase answers and the transmuting rates and texts.
struct AlchemistRules {
    static constexpr int kStarsToGold = 200;  // transmuteRatioStars
    static constexpr int kGoldForStar = 500;  // transmuteRatioGold
    static constexpr int kCatalogueEnd = 500;
    static constexpr std::string_view kGreeting =
        "Welcome, welcome!\n\nWhat you see before you are exotic goods from all across Europe, the Silk Road and the "
        "Far East. Your gold is no good here, I only accept stars - but I can transmute between the two!";
    static constexpr std::string_view kBrowse = "Stay a while and listen!";
    static constexpr std::string_view kFarewell = "Go away boy, you're scaring the other customers.";
    static constexpr std::string_view kBackpackFull =
        "Well, well! Look at Sir Deep Pockets here! Your backpack is full, you can't carry any more. Use or discard "
        "some "
        "of your items then come back here.";
    static constexpr std::string_view kTooPowerful =
        "This item is much too powerful for you! Return here when you have gained a few levels.";
    static constexpr std::string_view kNoStarsOpening =
        "Through the ancient art of alchemy, I transmute your stars into gold coins.\n\nYou've no stars to transmute, "
        "my optimistic friend. Would that I could help you, but I am just an alchemist, not a conjurer.";
    static constexpr std::string_view kNoMoreStars =
        "Through the ancient art of alchemy, I transmute your stars into gold coins.\n\nYou've no more stars to "
        "transmute, my optimistic friend. Would that I could help you, but I am just an alchemist, not a conjurer.";
    static constexpr std::string_view kNoMoreGold =
        "Through the ancient art of alchemy, I transmute your gold into stars.\n\nYou've no more gold to transmute. Go "
        "out, crack some skulls, earn some pocket money and return!";
    static constexpr std::array<std::string_view, 9> kExclamations = {
        "IT'S LIKE POETRY!",  "PRESTO", "ALAKAZAM",      "KABOOM",
        "ABRACABRA",          "XANFAR", "MAGIC HAPPENS", "IT'S A KIND OF MAGIC",
        "YO HO HO IT'S MAGIC"};

    struct Group {
        std::string_view subType, button, label;
        double x, y;
        std::string_view line;
    };
    static const std::array<Group, 4>& groups();
    // The group of a button name; null for another name.
    static const Group* groupOfButton(std::string_view button);

    struct Rate {
        std::string_view name, icon, label;
        double x, y;
        bool starsToGold;
        int amount;  // what the knight pays: stars, or gold
        int gives;   // what he gets: gold, or stars
        std::string_view dimmedLine;
    };
    static const std::array<Rate, 6>& rates();
    static const Rate* rate(std::string_view name);
    static bool rateAffordable(const Rate& r, int stars, int gold) {
        return (r.starsToGold ? stars : gold) >= r.amount;
    }

    // The place of the s-th grid picture (s from 1): rows of four.
    struct Place {
        double x, y;
    };
    static Place gridPlace(int s);

    static std::string describe(const ItemRecord& item, int carried, int knightLevel);
    static bool buyDimmed(const ItemRecord& item, int carried, int knightLevel);
    // What a tap on Buy says when it cannot sell; empty when it can.
    static std::string buyRefusal(const ItemRecord& item, int carried, int knightLevel, int stars, int freeSlots);
    // The answer after a purchase that leaves `carried` of the item.
    static std::string bought(const ItemRecord& item, int carried);
    static bool soldOut(const ItemRecord& item, int carried) { return carried >= item.maxQty; }

    static std::string rateText();
    static std::string starsTransmuted(std::string_view exclamation, int stars, int gold, int goldHeld, int starsHeld);
    static std::string goldTransmuted(std::string_view exclamation, int gold, int stars, int goldHeld, int starsHeld);
    static std::string_view exclamation(int n);
};

}  // namespace gld
