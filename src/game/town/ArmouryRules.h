#pragma once
#include <array>
#include <string>
#include <string_view>

namespace gld {

// The armoury's rules and lines as plain functions: the greeting by the armour's wear, the
// description of a piece and grade for a knight, the dimming and the keeper's answers.
struct ArmouryRules {
    static constexpr std::array<std::string_view, 7> kPieces = {"helmet",   "cape",   "shoulderguard", "breastplate",
                                                                "gauntlet", "shield", "boot"};
    static constexpr std::string_view kGreeting =
        "I'm Balfour and this is my armoury. No better in the realm and I'll thump any man who says "
        "otherwise.\n\nWhat would ye be after, lad?";
    static constexpr std::string_view kBrowse = "If there's nothing else, I'll be getting back to the forge then.";
    static constexpr std::string_view kFarewell = "Goodbye.";
    static constexpr std::string_view kTooWeak =
        "No, lad. You are not strong enough to wear this - you'll do yourself a grave mischief.\n\nEat your greens, "
        "get stronger and then come back.";
    static constexpr std::string_view kAlreadyOwn = "You already own this item.";
    static constexpr std::string_view kNotDamaged = "Your armour is not damaged.\nWhat else can I do for you?";
    static constexpr std::string_view kNoCharity =
        "Sadly, lad, I do not work for charity. Return when you have some coin.";

    static bool isPiece(std::string_view piece);
    // The greeting for the record's repair quality (0..100) and the repair price.
    static std::string greeting(int repairQuality, int repairCost);
    static std::string describe(std::string_view piece, int grade, int owned, int strength);
    static bool buyDimmed(std::string_view piece, int grade, int owned, int strength);
    static std::string buyRefusal(std::string_view piece, int grade, int owned, int strength, int gold);
    static std::string boughtLine(const std::string& itemName, bool repairedFree);
    static std::string repairedLine(int repairCost);
    // The achievements a paid repair earns, tested before paying.
    static bool earnsRepair50(int repairQuality) { return repairQuality < 50; }
    static bool earnsRepair99(int repairQuality) { return repairQuality <= 1; }
};

}  // namespace gld
