/*
 * Supplies the shops' shared money texts and keeps grades and line numbers within their ranges.
 * Nothing is stored here, so a screen can call these functions in any order.
 */
#include "game/town/ShopLines.h"

#include <algorithm>

#include "game/core/snippets.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

constexpr std::array<std::string_view, 5> kOops = {
    "Of course, my sticky-fingered friend.\n\nI see you were just browsing.\n\n**Narrows eyes.**",
    "Prudent choice, Sir Zuvuze.\n\nIt would be hard to fight when your hand is cut off for thievery.\n\n**Narrows "
    "eyes.**",
    "Let's keep this little chapter in your noble story to ourselves, right Sir Zuvuze?\n\n**Narrows eyes.**",
    "Kneel as a thief. When you rise again, if you rise... rise a knight.\n\nRise a knight.**Narrows eyes.**",
    "There is no honour amongst thieves, friend knight.\n\nThou hast lost an eighth.\n\n**Narrows eyes.**",
};

}  // namespace

std::string_view ShopLines::oopsLine(int n) {
    // Lines are numbered from 1 and the array from 0: 3 reads index 2, while 0 reads index 0 and 9
    // reads index 4.
    const int i = std::clamp(n, 1, static_cast<int>(kOops.size())) - 1;
    return kOops[static_cast<std::size_t>(i)];
}

std::string ShopLines::starsText(int stars) { return snippets::addCommas(stars) + " stars"; }

std::string ShopLines::goldText(int gold) { return snippets::addCommas(gold) + " gold"; }

int ShopLines::wrapGrade(int grade, int amt, int count) {
    // With nothing to browse the answer is still 1, a usable grade.
    if (count < 1) return 1;
    int g = grade + amt;
    // An overshoot lands on the opposite end, not on the remainder: with a count of 10, 10 plus 1
    // gives 1, and so does 9 plus 4.
    if (g < 1) g = count;
    if (g > count) g = 1;
    return g;
}

// Owning grade 4 opens grade 5, and owning nothing opens grade 1.
int ShopLines::openingGrade(int owned) { return std::clamp(owned + 1, 1, kMaxGrade); }

int ShopLines::ownedGrade(int stored, std::string_view what) {
    if (stored >= 0 && stored <= kMaxGrade) return stored;
    Trace::line("shop: " + std::string(what) + " grade " + std::to_string(stored) + " is outside 0 to 10; read as " +
                std::to_string(std::clamp(stored, 0, kMaxGrade)));
    return std::clamp(stored, 0, kMaxGrade);
}

}  // namespace gld
