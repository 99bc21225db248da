// The prize picker, the rank titles and the quest invitation.
#include <array>
#include <string>

#include "game/core/snippets.h"
#include "game/tomes/BattleItemNumbers.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using S = SpecialItems;

// Four battle items per band of ten levels, the last band open-ended.
constexpr std::array<std::array<int, 4>, 5> kRewardLists{{
    {S::BAUBLE_OF_TELEPORTING, S::FIRECRACKER_1, S::SMALL_HEALING_POTION, S::LUCK_POTION},
    {S::HORN_OF_GUSTS, S::FIRECRACKER_2, S::SMALL_HEALING_POTION, S::ELIXR_OF_STRENGTH},
    {S::SYMBOL_OF_SUMMONING, S::FIRECRACKER_3, S::LUCK_POTION, S::ELIXR_OF_AGILITY},
    {S::DEVILS_HORSESHOE, S::FIRECRACKER_4, S::STAMINA_POTION, S::ELIXR_OF_VITALITY},
    {S::SHACKLES_OF_BURDEN, S::FIRECRACKER_5, S::LARGE_HEALING_POTION, S::FIRECRACKER_8},
}};

// The order, by band of ten levels.
constexpr std::array<const char*, 6> kOrders{"Hedge Zuvuze", "Realm Zuvuze",   "Lord Zuvuze",
                                             "Seneschal",    "Grand Marshall", "Grail Zuvuze"};
// The grade within the order, by the last digit of the level (none at 0).
constexpr std::array<const char*, 10> kGrades{"",         "Aspirant", "Errant", "Bachelor",  "Brother",
                                              "Sergeant", "Banneret", "Elite",  "Companion", "Commander"};

constexpr std::array<const char*, 5> kQuestInvitations{
    "Will you venture into the unknown in search of glory and honour?",
    "Beyond these hills lie danger, heroism and glory. Will you follow?",
    "The sun is shining and the road glints with the promise of glory for the brave.",
    "Forge your legend down unknown roads, or rest easy in the safety of the town?",
    "Adventure, fame and fortune await those who would sieze the opportunity.",
};

// The index of a band of ten levels: below 10 is band 0, and `last` takes every level above.
std::size_t levelBand(int level, std::size_t last) {
    if (level < 10) return 0;
    const auto band = static_cast<std::size_t>(level / 10);
    return band < last ? band : last;
}

}  // namespace

int tomeOfKnowledge::getReward() {
    const int level = playerInt("characterLevel", 1);
    const auto& list = kRewardLists[levelBand(level, kRewardLists.size() - 1)];
    const int pick = snippets::randomBetween(0, 3);
    return list[pick >= 0 && pick < 4 ? static_cast<std::size_t>(pick) : 0];
}

std::string tomeOfKnowledge::getRankTitle(int characterLevel, bool primary, bool secondary) {
    const std::string order = kOrders[levelBand(characterLevel, kOrders.size() - 1)];
    // Grades run from Aspirant to Commander within each order below the highest.
    const std::string grade =
        characterLevel >= 1 && characterLevel < 50 ? kGrades[static_cast<std::size_t>(characterLevel % 10)] : "";
    if (primary && secondary) return order + " " + grade;
    if (primary) return order;
    if (secondary) return grade;
    return "";
}

std::string tomeOfKnowledge::getOfferQuestInfo() {
    const int pick = snippets::randomBetween(1, 5);
    if (pick < 1 || pick > static_cast<int>(kQuestInvitations.size())) {
        Trace::line("tomeOfKnowledge: quest invitation " + std::to_string(pick) + " drawn; using the first");
        return kQuestInvitations[0];
    }
    return kQuestInvitations[static_cast<std::size_t>(pick - 1)];
}

}  // namespace gld
