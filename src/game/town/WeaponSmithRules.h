#pragma once
#include <array>
#include <string>
#include <string_view>

namespace gld {

// The weaponsmith's rules and lines as plain functions: the description of a kind and grade for a
// knight, the buy button's dimming and the keeper's answers, the enchanting price.
struct WeaponSmithRules {
    static constexpr std::array<std::string_view, 4> kKinds = {"sword", "axe", "club", "bow"};
    static constexpr std::string_view kGreeting =
        "Jurg Jurgssen is my name,\nThe finest weapons are my game!\n\nTry an axe, try a sword,\nI've made both for "
        "kings and lords!";
    static constexpr std::string_view kBrowse =
        "If that's all you need, then off you run...\n\nYou'll return when battle's done!";
    static constexpr std::string_view kFarewell = "Goodbye.";
    static constexpr std::string_view kTooSlow =
        "Alas good knight you're far too slow, to wield this weapon correctly so.\n\nYou must increase your "
        "agility.\n\nGo for a run, then return to me.";
    static constexpr std::string_view kAlreadyOwn = "You already own this item.";
    static constexpr std::string_view kEnchantChoice =
        "Choose heated flame or icy frost,\nMaximum damage, minimum cost!\n\nForge a weaon with ICE's core,\n50% more "
        "damage to armour.\n\nOr forge a weaon with FIRE's wings,\n25% more damage to everything.";
    static constexpr std::string_view kEnchantFire =
        "You selected the power of FIRE!\n\nChoose a weapon to enchant, as you desire.";
    static constexpr std::string_view kEnchantIce =
        "You selected the power of ICE!\n\nSelect a weapon to enchant, that'd be nice.";
    static constexpr std::string_view kShortOnStars =
        "Alas my friend, you're short on stars.\n\nTry again next time we cross paths?";
    static constexpr std::string_view kEnchanted =
        "Your weapon has been enchanted my friend,\n\nMayhap I shall see you again!";

    static bool isKind(std::string_view kind);
    // The bubble's text for a kind and grade, as a knight with `owned` of that kind and `agility`
    // sees it.
    static std::string describe(std::string_view kind, int grade, int owned, int agility);
    // Buy (and with it Steal) is dimmed: the grade owned, or too heavy for the agility.
    static bool buyDimmed(std::string_view kind, int grade, int owned, int agility);
    // The steal button's opacity: 0 while buy is dimmed, else 0.5 with the Priest, else 1.
    static double stealAlpha(bool buyIsDimmed, bool priest);
    // What a tap on Buy says when the knight cannot have it; empty when he can.
    static std::string buyRefusal(std::string_view kind, int grade, int owned, int agility, int gold);
    static std::string boughtLine(const std::string& itemName);
    // The price of enchanting a grade, in stars.
    static int enchantCost(int grade);
    static std::string enchantOffer(std::string_view kind, std::string_view type, int cost);
    static std::string_view notOwnedLine(std::string_view kind);
};

}  // namespace gld
