// How a decided duel reads: the stars of a win in their order of rules and the sentence for the
// count, the texts of each outcome, the epitaphs and the route of endDuel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/battle/DuelResult.h"

namespace gld {
namespace {

// winStars counts the stars and starsText finds the sentence again from the count, Battle Lust,
// turns and achievement. The text is not told what was hit, so one count can stand for several
// reasons: 2 stars read as full health, Battle Lust or a long fight, depending on the other
// arguments.
TEST(DuelResult, StarsOfAWinAndTheirSentence) {
    struct Case {
        int turns;
        bool bled, armourBled, achievement, lust;
        int stars;
        const char* text;
    };
    // The rows sit on the bounds of the rules. 5 turns still earn 5 stars even when both health
    // and armour were hit; at 7 turns an untouched knight gets 4 and a hit one 3; at 20 turns only
    // an achievement or Battle Lust lifts the count above 1.
    const Case cases[] = {
        {5, true, true, false, false, 5, "5 stars won for victory in under 5 rounds."},
        {1, false, false, false, false, 5, "5 stars won for victory in under 5 rounds."},
        {7, false, false, false, false, 4, "4 stars won for victory without being hit."},
        {7, true, true, false, false, 3, "3 stars won for victory in under ten rounds."},
        // Ten turns or more: armour hit only gives 2; untouched gives 3 with the under-ten text.
        {12, false, true, false, false, 2, "2 stars won for victory with full health."},
        {12, false, false, false, false, 3, "3 stars won for victory in under ten rounds."},
        {20, true, true, false, true, 2, "2 stars won for triggering Battle Lust."},
        {20, true, true, true, false, 3, "3 stars won for an achievement in battle."},
        {20, true, true, false, false, 1, "1 star won for victory in battle!"},
        {55, true, true, false, false, 2, "2 stars won for a fight lasting 50+ turns."},
        // A knight who started without armour (armour bled from the start).
        {7, false, true, false, false, 3, "3 stars won for victory in under ten rounds."},
    };
    for (const Case& c : cases) {
        const int s = DuelResult::winStars(c.turns, c.bled, c.armourBled, c.achievement, c.lust);
        EXPECT_EQ(s, c.stars) << c.turns << c.bled << c.armourBled << c.achievement << c.lust;
        // Takes the computed count, not the expected one, so the pair is tested as a caller would
        // chain it.
        EXPECT_EQ(DuelResult::starsText(s, c.lust, c.turns, c.achievement), c.text);
    }
    // The champion's stars have a text of their own, with the number passed in and no rule of
    // turns or hits applied.
    EXPECT_EQ(DuelResult::finalStarsText(40), "For becoming Tournament Champion, 40 stars earnt!");
}

// For a win the flags are read in order and the first true one decides: the fall beats the anvil,
// the anvil beats the plain kill, and with none set the duel ended at first blood.
TEST(DuelResult, TextsOfEachOutcome) {
    const auto fell = DuelResult::winTexts("Mordred", true, true, true);
    EXPECT_EQ(fell.heading, "By Posiedon's beard, you've won");
    EXPECT_EQ(fell.sentence, "Mordred fell off the edge and sank like a stone!");
    EXPECT_EQ(DuelResult::winTexts("Mordred", false, true, true).sentence,
              "Incredulously, a giant anvil fell on Mordred's head.");
    EXPECT_EQ(DuelResult::winTexts("Mordred", false, false, true).heading, "A chivalrous victory");
    EXPECT_EQ(DuelResult::winTexts("Mordred", false, false, false).sentence,
              "You have defeated Mordred by drawing blood first.");

    // A fall overrides the other causes: the tournament flag is set too, yet the cause names the
    // cliff, and the epitaph "E." is not added.
    const auto drowned = DuelResult::lossTexts("Mordred", true, true, true, false, 9, "E.");
    EXPECT_EQ(drowned.heading, "To Davy Jones' locker with you");
    EXPECT_EQ(drowned.causeOfDeath, "drowned after being pushed of the cliff by Mordred.");
    // With all four flags off the knight was only bested, so there is no cause of death to show.
    const auto duel = DuelResult::lossTexts("Mordred", false, false, false, false, 9, "E.");
    EXPECT_EQ(duel.heading, "You have lost the duel");
    EXPECT_EQ(duel.sentence, "Mordred drew blood first.");
    EXPECT_TRUE(duel.causeOfDeath.empty());
    // A death in a tournament joins two extras on: the streak of 7 ends the sentence, and the
    // epitaph follows the cause after a space.
    const auto killed = DuelResult::lossTexts("Mordred", false, true, true, false, 7, "He was missed.");
    EXPECT_EQ(killed.sentence,
              "Mordred struck upon you a grievous blow. Your adventure is over! Your winning streak was stopped at 7 "
              "battles.");
    EXPECT_EQ(killed.causeOfDeath, "was killed by Mordred while fighting in a tournament. He was missed.");
    // The same death outside a tournament, with a streak of 2: the sentence carries no streak,
    // while the cause still ends in the epitaph.
    const auto outside = DuelResult::lossTexts("Mordred", false, true, false, false, 2, "He was missed.");
    EXPECT_EQ(outside.sentence, "Mordred struck upon you a grievous blow. Your adventure is over!");
    EXPECT_EQ(outside.causeOfDeath, "died while locked in battle against Mordred. He was missed.");
    // The final flag comes before the ordinary tournament texts. Neither the streak of 9 nor the
    // epitaph appears, and "knight of legend" is put after the name.
    const auto final = DuelResult::lossTexts("Lancelot", false, true, true, true, 9, "E.");
    EXPECT_EQ(final.heading, "You are bested.");
    EXPECT_EQ(final.sentence, "Lancelot, knight of legend, defeated you in the final round. Your tournament is over.");
    EXPECT_EQ(final.causeOfDeath, "fought valiantly but was killed in battle against Lancelot, knight of legend.");
}

// lossTexts sets an epitaph straight after the cause of death, so each has to be a whole sentence,
// end in a full stop and speak of the knight as "he" or "his".
TEST(DuelResult, SixteenDifferentEpitaphsAboutHim) {
    std::set<std::string> seen;
    for (auto e : DuelResult::epitaphs()) {
        const std::string s(e);
        // insert reports false on a repeat, so a doubled epitaph is named here and does not just
        // lower the count below.
        EXPECT_TRUE(seen.insert(s).second) << s;
        EXPECT_EQ(s.back(), '.') << s;
        EXPECT_TRUE(s.find("He ") != std::string::npos || s.find("His ") != std::string::npos ||
                    s.find(" he ") != std::string::npos || s.find(" his ") != std::string::npos)
            << s;
    }
    EXPECT_EQ(seen.size(), 16u);
}

// Most rows also set flags that belong to later rows, which shows that the earlier one wins.
// Level-up counts only for a living knight: the same flag on a dead one leads to the graveyard.
TEST(DuelResult, RoutesByTheFirstMatchingRow) {
    using R = DuelResult::Route;
    struct Case {
        bool intro, scroll, alive, levelUp, tournament, deathMatch;
        R route;
        const char* screen;
    };
    const Case cases[] = {
        {true, true, false, true, true, true, R::Intro, "IntroMenu"},
        {false, true, false, true, true, true, R::ScrollUsed, "TournamentMenu"},
        {false, false, true, true, true, true, R::LevelUp, "CongratulationsMenu"},
        {false, false, true, false, true, true, R::Tournament, "TournamentMenu"},
        {false, false, true, false, false, true, R::Town, "TownMenu"},
        {false, false, false, true, true, true, R::Graveyard, "EndGameMenu"},
        {false, false, false, false, true, false, R::TownAfterDefeat, "TownMenu"},
    };
    for (const Case& c : cases) {
        const R r = DuelResult::route(c.intro, c.scroll, c.alive, c.levelUp, c.tournament, c.deathMatch);
        EXPECT_EQ(r, c.route);
        // Checked apart from the route because screens are shared: two routes lead to "TownMenu"
        // and two to "TournamentMenu".
        EXPECT_EQ(DuelResult::screenOf(r), c.screen);
    }
}

}  // namespace
}  // namespace gld
