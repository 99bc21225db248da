#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// The noble-deed cards' rules as plain functions: the day's deal, the check of a stored deck, the
// faces and result frames, and what each outcome does to the knight with the line it shows. The
// Crusader among the equipped followers makes every outcome stronger.
class NobleDeedRules {
public:
    NobleDeedRules() = delete;

    static constexpr int kCards = 8;
    static constexpr std::array<std::string_view, kCards> kOutcomes{"bad",  "good", "xp",   "xp",
                                                                    "food", "gold", "none", "none"};
    static constexpr std::array<std::string_view, 15> kClosingLines{
        "...another noble deed is accomplished.",
        "...you have made the realm slightly better.",
        "...but nothing else happens. Ah well, virtue is its own reward.",
        "...the people of the town are grateful to you.",
        "...a little good has been done this day, but it is time to continue on.",
        "...this has been a most memorable adventure indeed!",
        "...not a tale the bards will remember, but a good deed nonetheless.",
        "...you may not be a world famous hero yet, but today you are somebody's hero.",
        "...another good deed done on the path to true knighthood.",
        "...you feel a sense of worth and pride, but nothing else happens.",
        "...if only there were more knights like you out there!",
        "...well done, you!",
        "...this may well be the tale you tell your grandchildren of many years from now.",
        "...you cannot truly say this has been your greatest adventure, but it is up there.",
        "...you then rest a while and prepare for the fight.",
    };
    static constexpr std::string_view kFallbackDeed = "You mill about town a while but find little of note to do...";

    // Eight [deed index, false, outcome] entries: distinct deeds, drawn again while taken, and the
    // outcomes drawn from the list (a position, then the first equal element removed).
    static Value dealDeck();
    // A deck the cards can trust: eight entries, each [0..122 distinct, a flag, a known outcome].
    static bool deckIsSound(const Value& deck);
    static bool allPlayed(const Value& deck);

    // The card's face for an outcome and a reward kind (1 back, 2 none, 3 xp, 4..10 good, 11..17
    // bad, 18 gold, 19 food); 0 when no face fits (a good or bad card of kind 3 or outside 1..7).
    static int cardFrame(std::string_view outcome, int kind);
    // The result panel's frame: 1 none, 2 good, 3 bad, 4 xp, 18 gold, 19 food.
    static int resultFrame(std::string_view outcome);

    static bool hasCrusader(const CharacterObject& knight);

    // Applies a good or bad card of a reward kind and gives "You gain 2 luck" or "You lose 1 star"
    // (no full stop); the amounts named follow the table even where a floor takes less.
    static std::string deedRewardLine(int kind, bool good, CharacterObject& knight);

    struct Outcome {
        std::string sound;
        int frame = 1;
        std::string subText;
    };
    // The full result of an entry's outcome for its deed: the sound, the panel's frame and the
    // sub text, the change applied to the knight. "none" draws its closing line.
    static Outcome applyOutcome(std::string_view outcome, const Value& deed, CharacterObject& knight);

    // The achievement the career total earns when it becomes 10, 50, 100 or 250 (an entry of
    // Achievements), or nothing.
    static Value achievementFor(int nobleDeedsTotal);
};

}  // namespace gld
