/*
 * Works out the stars, the wording and the next screen of a finished duel from plain arguments,
 * keeping no state between calls. The count from winStars is meant for starsText, which finds a
 * sentence for that number; winTexts and lossTexts choose their wording by how the duel ended;
 * route names the way on and screenOf turns it into a screen. Where several conditions hold at
 * once, the order of the tests decides.
 */
#include "game/battle/DuelResult.h"

#include <algorithm>

#include "game/core/ScreenNames.h"

namespace gld {

// Some rules add a star and others overwrite the count, so their order matters. An untouched
// player who wins in 12 turns goes 1, 2, 3; in 8 turns he goes 1, 2, is set to 3 and ends at 4.
// With only his armour hit, 8 turns end at 3.
int DuelResult::winStars(int totalTurns, bool playerBled, bool playerArmourBled, bool achievementEarned,
                         bool battleLust) {
    int s = 1;
    if (!playerBled) ++s;
    if (totalTurns < 10) s = 3;
    if (!playerArmourBled) ++s;
    if (totalTurns <= 5) s = 5;
    s = std::min(s, 5);
    // A floor, not a bonus: 1 and 2 become 3, while 4 and 5 stay as they are.
    if (achievementEarned && s < 3) s = 3;
    // This rule and the next lift only a count of 1, so a fight of 60 turns won without bleeding,
    // already at 2, gains nothing more.
    if (totalTurns >= 50 && s == 1) s = 2;
    if (battleLust && s == 1) s = 2;
    return s;
}

std::string DuelResult::starsText(int stars, bool battleLust, int totalTurns, bool achievementEarned) {
    switch (stars) {
        case 1: return "1 star won for victory in battle!";
        case 2:
            // More than one reason can hold for two stars: Battle Lust is named before the length
            // of the fight, and full health is the remaining case.
            if (battleLust) return "2 stars won for triggering Battle Lust.";
            if (totalTurns >= 50) return "2 stars won for a fight lasting 50+ turns.";
            return "2 stars won for victory with full health.";
        case 3:
            if (achievementEarned) return "3 stars won for an achievement in battle.";
            return "3 stars won for victory in under ten rounds.";
        case 4: return "4 stars won for victory without being hit.";
        default: return "5 stars won for victory in under 5 rounds.";
    }
}

std::string DuelResult::finalStarsText(int stars) {
    return "For becoming Tournament Champion, " + std::to_string(stars) + " stars earnt!";
}

DuelResult::Texts DuelResult::winTexts(const std::string& name, bool opponentFell, bool anvil, bool deathMatch) {
    // The fall is tested before the anvil, and both before the kind of duel. Each row leaves the
    // cause of death empty, since the knight has won.
    if (opponentFell)
        return {"By Posiedon's beard, you've won", name + " fell off the edge and sank like a stone!", {}};
    if (anvil) return {"A chivalrous victory", "Incredulously, a giant anvil fell on " + name + "'s head.", {}};
    if (deathMatch) return {"A chivalrous victory", "You have defeated " + name + " in battle.", {}};
    return {"You won the duel", "You have defeated " + name + " by drawing blood first.", {}};
}

DuelResult::Texts DuelResult::finalWinTexts(const std::string& tournamentName, const std::string& name) {
    return {tournamentName + " complete!",
            "You have defeated " + name + " in battle and are proclaimed winner of the tournament.\n\n" +
                "5x bonus XP and gold earnt!",
            {}};
}

DuelResult::Texts DuelResult::lossTexts(const std::string& name, bool playerFell, bool deathMatch, bool tournament,
                                        bool final, int streakBefore, const std::string& epitaph) {
    // One of the three branches below fills the texts, the fall taking precedence over the kind of
    // duel; the final may then replace them.
    Texts t;
    if (playerFell) {
        t = {"To Davy Jones' locker with you",
             "You tripped and plummeted off the cliff face, falling far into the lake below!",
             "drowned after being pushed of the cliff by " + name + "."};
    } else if (!deathMatch) {
        t = {"You have lost the duel", name + " drew blood first.", {}};
    } else {
        t.heading = "You have been killed in battle";
        t.sentence = name + " struck upon you a grievous blow. Your adventure is over!";
        // Only a streak of 3 or more is worth a sentence; 2 passes unmentioned.
        if (streakBefore > 2)
            t.sentence += " Your winning streak was stopped at " + std::to_string(streakBefore) + " battles.";
        t.causeOfDeath = tournament ? "was killed by " + name + " while fighting in a tournament. " + epitaph
                                    : "died while locked in battle against " + name + ". " + epitaph;
    }
    if (final) {
        // Comes last and replaces all three texts, so in a lost final neither a fall, nor the
        // streak, nor the epitaph is shown.
        t = {"You are bested.", name + ", knight of legend, defeated you in the final round. Your tournament is over.",
             "fought valiantly but was killed in battle against " + name + ", knight of legend."};
    }
    return t;
}

const std::array<std::string_view, 16>& DuelResult::epitaphs() {
    // The views point at string literals, so a copied entry stays valid.
    static const std::array<std::string_view, 16> e{{
        "His sword now serves as a very expensive turnip stake.",
        "His mother always said he would come to a sticky end, and she does like to be right.",
        "His horse has already found a new knight, and seems happier.",
        "The minstrels are still arguing over a word that rhymes with his name.",
        "His armour was sold to pay his tavern bill, which was longer than his legend.",
        "He is remembered fondly by the local crows.",
        "His last words were \"Hold my mead\", which explains a great deal.",
        "His squire has taken up fishing, and claims to feel much safer.",
        "His helmet now holds flowers on the village green, which is the prettiest it has ever looked.",
        "The king sent his family a card; it was addressed to somebody else.",
        "His ghost still insists that the other fellow cheated.",
        "He left his estate to his cat, who has been a far better manager of it.",
        "His bravery was matched only by his dreadful sense of timing.",
        "The bards tell his tale mainly as a warning to children.",
        "His boots were the last to give up, and they were not his.",
        "They carved his name on a stone, then spelt it wrong, and he would have laughed.",
    }};
    return e;
}

DuelResult::Route DuelResult::route(bool intro, bool usedScroll, bool alive, bool readyToLevelUp, bool tournament,
                                    bool deathMatch) {
    if (intro) return Route::Intro;
    if (usedScroll) return Route::ScrollUsed;
    // Stands before the tournament row, so a living knight who is due a level goes there first
    // even during a tournament.
    if (alive && readyToLevelUp) return Route::LevelUp;
    if (alive && tournament) return Route::Tournament;
    if (alive) return Route::Town;
    // From here on the knight is not alive: a duel to the death ends in the graveyard, any other
    // sends him back to town.
    if (deathMatch) return Route::Graveyard;
    return Route::TownAfterDefeat;
}

std::string_view DuelResult::screenOf(Route r) {
    switch (r) {
        case Route::Intro: return ScreenNames::INTRO_MENU;
        // Two pairs of routes share a screen; a caller that must tell a defeat from a win has to
        // look at the Route, not at the name.
        case Route::ScrollUsed:
        case Route::Tournament: return ScreenNames::TOURNAMENT_MENU;
        case Route::LevelUp: return ScreenNames::CONGRATULATIONS_MENU;
        case Route::Graveyard: return ScreenNames::END_GAME_MENU;
        case Route::Town:
        case Route::TownAfterDefeat: return ScreenNames::TOWN_MENU;
    }
    // The switch has no default, so this answers for a value outside the enumerators.
    return ScreenNames::TOWN_MENU;
}

}  // namespace gld
