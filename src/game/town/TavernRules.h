/*
 * Declares the tavern's prices and speech as static members of a struct without state, so they can
 * be used without a menu or a knight at hand. Fixed lines are compile-time string views, while
 * lines that carry a price or a name are built afresh as strings. The two record types are only
 * named here, which keeps their headers out of the files that include this one.
 */
#pragma once
#include <string>
#include <string_view>

namespace gld {

class HorseObject;
struct ItemRecord;

// The tavern's prices and lines as plain functions: the room, the meal of the day with the
// followers' say in it, the cups, the food wordings, a horse's and a follower's description.
struct TavernRules {
    static constexpr std::string_view kGreeting =
        "Welcome, welcome to the Eel and Lamprey, the finest tavern in town! I am Gwennie. What ales you?";
    static constexpr std::string_view kBrowse = "Anything else?";
    static constexpr std::string_view kAbbotMessage =
        "The abbot complained and got a seniors discount on your food.\n50% off your meal!";
    static constexpr std::string_view kStrongmanMessage = "The Strongman is extra hungry!\n\nFood cost is doubled.";
    static constexpr std::string_view kRainbowComb =
        "The barber marvels in wonder at your Rainbow Comb.\nYou get a free haircut!";
    static constexpr std::string_view kCupsPlayed =
        "Tsk, tsk. We both know you've already played Magic Cups today.\n\nWouldn't want you getting too addicted "
        "now. Come back tomorrow. Trust me, it's for your own good!";
    static constexpr std::string_view kEnjoyed =
        "Here you go...enjoy!\n\n[You eat and feel full. +2 LUCK!]\n\nAnything else?";
    static constexpr std::string_view kEntourageFull =
        "Aren't you just Sir Popular! There simply isn't enough room at the tavern for you to store any more "
        "followers. Perhaps you should dismiss some before hiring any more.";
    static constexpr std::string_view kNotPopular =
        "Alas!\n\nThis follower will not join your entourage until you are more powerful.";
    static constexpr std::string_view kAlreadyFollows = "This follower is already in your entourage.";
    static constexpr std::string_view kHorseTooDear = "You do not have enough stars to buy this horse.";
    static constexpr std::string_view kHorseBought =
        "Congratulations!\n\nYou're now the proud owner of this fine horse.";
    static constexpr std::string_view kLegend = "Sir Lancelot";
    // Counted in stars, while the room, the meal and the cups are paid in gold. TavernMenu's
    // haircutCost field starts from its own literal 10, so a change here does not carry over to
    // that default.
    static constexpr int kHaircutCost = 10;
    // Must match the switch in foodOffer, whose default branch is the last wording. Raised to 6
    // without a new case, wordings 5 and 6 would read the same.
    static constexpr int kFoodWordings = 5;

    // The price to charge and which follower's remark goes with it. The default price equals the
    // lowest that mealCost returns.
    struct Meal {
        int price = 10;
        bool abbotMessage = false;
        bool strongmanMessage = false;
    };

    static int roomCost(int level);
    static int cupsFee(int level);
    // Each step of dish adds 4 gold before the followers have their say; dish itself is not
    // range-checked.
    static Meal mealCost(int level, int dish, bool abbot, bool strongman);

    // The offers' lines.
    static std::string roomOffer(int price);
    static std::string cupsOffer(int fee);
    static std::string haircutOffer(int price);
    static std::string foodOffer(int wording, const std::string& dish, int price);
    // "No" on an offer, and "Yes" without the money, by the offer's view name.
    static std::string_view declined(std::string_view view);
    static std::string tooPoor(std::string_view view);
    static std::string favouriteMeal(const std::string& dish);
    static std::string allergicMeal(const std::string& dish);

    static std::string describeHorse(const HorseObject& horse);
    static std::string describeFollower(const ItemRecord& follower, int knightLevel);
    static std::string notEnoughStars(const std::string& followerName);
    static std::string hired(const std::string& followerName, bool heldTheMost);
};

}  // namespace gld
