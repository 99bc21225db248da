/*
 * Turns a piece, a grade and the knight's figures into the armoury's spoken lines and its
 * yes-or-no answers, keeping no state between calls. Names, prices and strength needs come from
 * tomeOfKnowledge on every lookup, so the description, the dimming and the refusal agree with one
 * another. An empty refusal means that nothing here forbids the sale.
 */
#include "game/town/ArmouryRules.h"

#include "game/core/snippets.h"
#include "game/tomes/tomeOfKnowledge.h"

namespace gld {

bool ArmouryRules::isPiece(std::string_view piece) {
    for (std::string_view p : kPieces)
        if (p == piece) return true;
    return false;
}

std::string ArmouryRules::greeting(int repairQuality, int repairCost) {
    // A quality of 100 or more counts as undamaged and the repair price is then ignored. A quality
    // of 70 is told as "30% damaged".
    if (repairQuality >= 100) return std::string(kGreeting);
    return "Son, armour deteriates a little each time you get hit. Looks like your armour is " +
           std::to_string(100 - repairQuality) + "% damaged.\n\nI can repair it for you for " +
           std::to_string(repairCost) + " gold.";
}

std::string ArmouryRules::describe(std::string_view piece, int grade, int owned, int strength) {
    const ArmourRecord a = tomeOfKnowledge::armour(piece, grade);
    // Strength is tested before ownership, so a piece too heavy for the knight hides its name and
    // armour even if he owns it. A need equal to his strength passes.
    if (a.itemLevel > strength) {
        return "??? " + std::string(piece) + "\n\n" + "You need a strength of at least " + std::to_string(a.itemLevel) +
               " to wear this item. ( Yours is " + std::to_string(strength) + ")\n\n" +
               "Cost: " + snippets::addCommas(a.itemValue) + " gold.";
    }
    std::string s = a.itemName + "\n\n" + "Adds " + std::to_string(a.maxArmour) + " armour.\n";
    if (a.itemLevel > 1) s += "Required strength: " + std::to_string(a.itemLevel) + "\n\n";
    if (grade == owned) return s + "You are currently using this.";
    if (grade < owned) return s + "You own stronger armour than this.";
    return s + "Your price, " + snippets::addCommas(a.itemValue) + " gold.";
}

bool ArmouryRules::buyDimmed(std::string_view piece, int grade, int owned, int strength) {
    // Owning a better grade does not dim a lesser one: with grade 5 owned, grade 3 is judged by
    // strength alone.
    return grade == owned || tomeOfKnowledge::armour(piece, grade).itemLevel > strength;
}

std::string ArmouryRules::buyRefusal(std::string_view piece, int grade, int owned, int strength, int gold) {
    const ArmourRecord a = tomeOfKnowledge::armour(piece, grade);
    // Dimming has two causes, and weakness is named first when both hold.
    if (buyDimmed(piece, grade, owned, strength)) return std::string(a.itemLevel > strength ? kTooWeak : kAlreadyOwn);
    if (a.itemValue > gold)
        return "No, ye don't have the gold.\n\nThe price is the price, friend - a fair deal too. I'll not part with "
               "the " +
               a.itemName + " less.";
    return {};
}

std::string ArmouryRules::boughtLine(const std::string& itemName, bool repairedFree) {
    if (repairedFree)
        return "Here's your new " + itemName +
               ".\nI also took the liberty of repairing your armour for you as a courtesy at no charge.\n\nYer "
               "welcome.";
    return "Good man - this fine " + itemName + " will serve ye well.\n\nIn fact, ye seem sturdier to my eyes already.";
}

std::string ArmouryRules::repairedLine(int repairCost) {
    return "All done! Yer armour has been repaired at a cost of " + std::to_string(repairCost) +
           " gold.\n\nBe more careful out there!";
}

}  // namespace gld
