#pragma once
#include <array>
#include <string>
#include <string_view>

namespace gld {

// What every shop's keeper says about money and theft, and the grade rules the equipment shops
// share: plain functions, so the texts are checked without a screen.
struct ShopLines {
    static constexpr std::string_view kPriestWarning = "The priest will not let you steal anything here.";
    static constexpr std::string_view kThiefRing = "You slip on the Thiefs ring...\n+1 chance to steal";
    static constexpr std::string_view kStealHeading = "Steal this item!";
    static constexpr std::string_view kCaught = "** Caught ! **\n\n'Thief! Put that back at once! Guards!!!!'";
    static constexpr std::string_view kStolen =
        "** Success ! **\n\nYou have successfully stolen the item and nobody is any the wiser.";
    static constexpr std::string_view kSuspicious = "You look suspicious to me. What are you up to, friend?";
    static constexpr std::string_view kExecuted =
        ", now with a reputation as a career thief, was dealt with harshly by the courts. After a night in the "
        "tower he was dragged into the town square at dawn where his head was lopped off by an executioner.";
    static constexpr int kStealRoll = 5;
    static constexpr int kMaxGrade = 10;

    // The five lines of a change of heart, 1 to 5 (a number outside is read as the nearest).
    static std::string_view oopsLine(int n);
    // The roll a theft needs: 5, or 4 with the Thief Ring.
    static int stealRoll(bool thiefRing) { return thiefRing ? kStealRoll - 1 : kStealRoll; }
    // The counter's two texts: "1,234 stars" and "12,345 gold".
    static std::string starsText(int stars);
    static std::string goldText(int gold);
    // A grade stepped by `amt` and wrapped within 1..count (below 1 to count, above count to 1).
    static int wrapGrade(int grade, int amt, int count);
    // The grade a piece's button opens: the one above the owned grade, never above 10 (a knight
    // who owns grade 10 sees grade 10 again: the catalogue draws nothing higher).
    static int openingGrade(int owned);
    // A grade read from a record, kept within 0..10 (traced when outside).
    static int ownedGrade(int stored, std::string_view what);
};

}  // namespace gld
