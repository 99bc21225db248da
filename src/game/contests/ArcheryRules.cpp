/*
 * Turns pulls into arrow flights and distances into a verdict, keeping no state of its own. A
 * pull, from the player or from opponentAim, goes through launch to become an ArrowFlight, which
 * step then moves one frame at a time. Distances pass through metres, and the best of each side
 * feed roundCaption, the closest-arrow lines and victory. That verdict is then handed to result
 * for the words and stars and to tally, which alone changes something lasting: the counters of the
 * CharacterObject it is given.
 */
#include "game/contests/ArcheryRules.h"

#include <cmath>
#include <numbers>

#include "game/characters/CharacterObject.h"
#include "game/core/snippets.h"
#include "platform/values/NumberFormat.h"

namespace gld {

// The half level is rounded down, so the stake rises at even levels: level 1 gives 1, levels 2 and
// 3 give 2, level 4 gives 3.
int ArcheryRules::stake(int playerLevel) { return 1 + static_cast<int>(std::floor(playerLevel * 0.5)); }

// 1000 units are 15 m. Because of the rounding, two arrows less than a tenth apart can come out
// equal and count as a tie.
double ArcheryRules::metres(double units) { return snippets::roundToDecimal(units * kMetresPerUnit, 1); }

std::string ArcheryRules::numberText(double value) { return formatNumber(value); }

// The pull grows with the distance: 1000 units from the apple give a length of 120, then up to 3
// more or less on the first shot but only 1 on the last, so the opponent's range steadies as his
// arrows run out.
ArcheryPull ArcheryRules::opponentAim(double appleX, double opponentX, int arrowsLeft) {
    double length = std::fabs(appleX - opponentX) * 0.12;
    const int degrees = snippets::randomBetween(45, 22);
    length += snippets::randomBetween(-arrowsLeft, arrowsLeft);
    const double a = degrees * std::numbers::pi / 180.0;
    ArcheryPull p{length * std::cos(a), length * std::sin(a)};
    // Both parts start out positive for a normal length, which means right and down, as gravity
    // adds to y. Here they are turned up and towards the apple: 120 at 30 degrees is (103.9, 60)
    // and becomes (-103.9, -60) for an opponent on the right. The signs are tested, not just
    // flipped, because very near the apple the jitter can make the length negative.
    const bool rightOfApple = opponentX > appleX;
    if ((rightOfApple && p.dx > 0) || (!rightOfApple && p.dx < 0)) p.dx = -p.dx;
    if (p.dy > 0) p.dy = -p.dy;
    return p;
}

ArrowFlight ArcheryRules::launch(const ArcheryPull& pull, double x, double y) {
    const double angle = std::atan2(pull.dy, pull.dx);
    const double length = std::sqrt(pull.dx * pull.dx + pull.dy * pull.dy);
    // A pull of 120 leaves at 12.5 units a frame. A pull of zero still flies, at 5 units to the
    // right, since atan2(0, 0) is 0. No upper limit is applied here.
    const double speed = 5 + 10 * length / 160;
    ArrowFlight a;
    a.x = x;
    a.y = y;
    a.vx = speed * std::cos(angle);
    a.vy = speed * std::sin(angle);
    return a;
}

// Gravity comes before the move, so a vy of -5 already lifts the arrow by only 4.8 in its first
// frame; the other order would give a longer flight. The disabled flag is not looked at, so the
// caller decides which arrows still move.
void ArcheryRules::step(ArrowFlight& arrow) {
    arrow.vy += kGravity;
    ++arrow.life;
    arrow.x += arrow.vx;
    arrow.y += arrow.vy;
}

double ArcheryRules::rotation(double vx, double vy) {
    const double r = std::atan2(vy, vx);
    // The half turn taken off makes up for the mirrored image: flying level to the left, atan2
    // gives pi and the result is 0, so the image is not turned.
    return vx >= 0 ? r : r - std::numbers::pi;
}

std::pair<std::string, std::string> ArcheryRules::roundCaption(int round, double heroBest, double villainBest) {
    const char* gold = round <= 1 ? "First round" : round == 2 ? "Second round" : "Final round";
    // Equal distances read as winning, in step with the tie rule in victory.
    const char* silver = round <= 1 ? "Hit the Apple!" : heroBest <= villainBest ? "you are winning" : "you are losing";
    return {gold, silver};
}

bool ArcheryRules::victory(double heroBest, double villainBest, Hit bullseye) {
    if (bullseye == Hit::Hero) return true;
    if (bullseye == Hit::Villain) return false;
    // Two sides without a counted arrow both stand at kNoArrow, which is also a tie and so a win
    // for the player.
    return heroBest <= villainBest;
}

ArcheryResult ArcheryRules::result(bool victory, bool bullseye, double heroBest, double villainBest,
                                   const std::string& villainName, int playerLevel) {
    ArcheryResult r;
    const int s = stake(playerLevel);
    // The difference is rounded again because tenths are not exact in binary: 1.2 - 0.9 falls just
    // short of 0.3 and would print as a long fraction.
    const std::string margin = numberText(snippets::roundToDecimal(std::fabs(heroBest - villainBest), 1));
    if (victory) {
        if (bullseye) {
            r.stars = s + 1;
            r.heading = "Bullseye!";
            r.text =
                "By being the first to hit the apple, you have proven unbeatable and so you win an extra star!\n\n" +
                villainName + " hands over " + std::to_string(r.stars) + " stars.";
        } else {
            r.stars = s;
            r.heading = "A masterful performance!";
            r.text = "At " + numberText(heroBest) + "m, your arrow was closest to the apple by " + margin + "m.\n\n" +
                     villainName + " hands over " + std::to_string(s) + " stars.";
        }
    } else {
        // Only the stars field carries the minus sign; the texts use the positive stake. At level
        // 4 the stake is 3, so a win brings 3, a bullseye win 4, and a defeat costs 3 even when
        // the opponent hit the apple.
        r.stars = -s;
        if (bullseye) {
            r.heading = villainName + " hit the apple!";
            r.text = "By being the first to hit the apple, " + villainName +
                     " defeated you in the archery on this day.\n\nYou hand over " + std::to_string(s) +
                     " stars to the skilled marksman.";
        } else {
            r.heading = "You have been outmatched this day.";
            r.text = "At " + numberText(villainBest) + "m, " + villainName + "'s arrow was closest to the apple by " +
                     margin + "m.\n\nYou hand over " + std::to_string(s) + " stars.";
        }
    }
    return r;
}

// Call this once per finished duel, as each call counts another one. Counters go up before they
// are compared, and the tests are for equality, so a total gives its award at the moment it
// reaches the number. A streak can reach its number again after a reset and then reports the award
// again. The stars are not paid here.
void ArcheryRules::tally(CharacterObject& player, bool victory, bool bullseye, const Award& award) {
    auto give = [&award](const Achievements::Entry& e) {
        if (award) award(e);
    };
    if (victory) {
        ++player.archeryWinningStreak;
        ++player.totalArcheryWon;
        player.archeryLosingStreak = 0;
        if (player.totalArcheryWon == 1) give(Achievements::ARCHERY_WINS_1);
        if (player.totalArcheryWon == 10) give(Achievements::ARCHERY_WINS_10);
        if (player.totalArcheryWon == 50) give(Achievements::ARCHERY_WINS_50);
        if (player.archeryWinningStreak == 5) give(Achievements::ARCHERY_WINSTREAK_5);
        if (player.archeryWinningStreak == 10) give(Achievements::ARCHERY_WINSTREAK_10);
        if (player.archeryWinningStreak == 50) give(Achievements::ARCHERY_WINSTREAK_50);
        // Only a winning bullseye is counted; one by the opponent arrives in the losing branch and
        // leaves this counter alone.
        if (bullseye) {
            ++player.archeryBullseyes;
            if (player.archeryBullseyes == 1) give(Achievements::ARCHERY_BULLSEYES_1);
            if (player.archeryBullseyes == 10) give(Achievements::ARCHERY_BULLSEYES_10);
            if (player.archeryBullseyes == 50) give(Achievements::ARCHERY_BULLSEYES_50);
        }
    } else {
        ++player.archeryLosingStreak;
        ++player.totalArcheryLost;
        player.archeryWinningStreak = 0;
        if (player.totalArcheryLost == 10) give(Achievements::ARCHERY_LOSSES_10);
        if (player.totalArcheryLost == 50) give(Achievements::ARCHERY_LOSSES_50);
        if (player.archeryLosingStreak == 5) give(Achievements::ARCHERY_LOSING_STREAK_5);
        if (player.archeryLosingStreak == 10) give(Achievements::ARCHERY_LOSING_STREAK_10);
        if (player.archeryLosingStreak == 50) give(Achievements::ARCHERY_LOSING_STREAK_50);
    }
}

// kNoArrow marks a side with no distance yet, so the line shows a hint until a smaller value
// replaces it.
std::string ArcheryRules::heroClosestText(double m) {
    return m < kNoArrow ? "Closest arrow: " + numberText(m) + "m"
                        : std::string("Tap/drag your knight to aim and fire!");
}

std::string ArcheryRules::villainClosestText(double m) {
    return m < kNoArrow ? "Closest arrow: " + numberText(m) + "m" : std::string("Yet to shoot");
}

}  // namespace gld
