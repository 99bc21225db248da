/*
 * Turns two point totals into the words, gold change and rider outcome of a joust, and keeps
 * running win and loss counters. banner() and result() depend on nothing but their arguments, the
 * hero's points first and the villain's second. count() stands apart: it changes the Counters it
 * is given and compares the new values with milestones, so it must run once for each joust
 * counted.
 */
#include "game/contests/JoustScore.h"

namespace gld {
namespace {

std::string score(int first, int second) { return std::to_string(first) + "-" + std::to_string(second); }

}  // namespace

JoustScore::Banner JoustScore::banner(int h, int v, bool lastTilt) {
    if (h > v) return {lastTilt ? "You win" : "You lead", score(h, v)};
    // The points are swapped here so the higher number comes first: 1 against 3 reads "3-1" beside
    // "You trail ".
    if (h < v) return {lastTilt ? "You lose" : "You trail ", score(v, h)};
    return {"Both tied", score(h, v)};
}

JoustScore::Result JoustScore::result(int h, int v, const std::string& name, int level) {
    Result r;
    // A draw still pays, at half the rate of a win: level 4 gives 200 gold. riderMovement and
    // riderWon keep their defaults.
    if (h == v) {
        r.gold = 50 * level;
        r.heading = "It's a draw";
        r.subheading = h == 0 ? std::string("Neither knight scored a point.")
                              : "Both knights scored " + std::to_string(h) + " points each.";
        r.subheading += "\n\nYou each won " + std::to_string(r.gold) + " gold.";
    } else if (h > v) {
        r.gold = 100 * level;
        r.heading = "You won the joust";
        r.subheading = "Over three glorious tilts, you have defeated " + name + " with a score of " +
                       std::to_string(h) + " points to " + std::to_string(v) + "." + "\n\nYou won " +
                       std::to_string(r.gold) + " gold.";
        r.riderMovement = "RidingWonJoust";
        r.riderWon = true;
    } else {
        // The stake stays positive in g for the text while gold carries the sign: at level 3 the
        // message says 300 and gold is -300.
        const int g = 100 * level;
        r.gold = -g;
        r.heading = "You lost the joust";
        r.subheading = "Over three glorious tilts, " + name + " has defeated you with a score of " + std::to_string(v) +
                       " to " + std::to_string(h) + "." + "\n\nYou lost " + std::to_string(g) + " gold.";
        r.riderMovement = "RidingLostJoust";
    }
    return r;
}

std::vector<Achievements::Entry> JoustScore::count(Counters& c, bool victory, bool trueVictory) {
    std::vector<Achievements::Entry> earned;
    if (victory) {
        if (trueVictory) {
            ++c.winStreak;
            ++c.totalWon;
        }
        c.loseStreak = 0;
        // The counters are raised before these comparisons, so the win that takes totalWon from 9
        // to 10 returns JOUSTING_WINS_10 in the same call.
        if (c.totalWon == 1) earned.push_back(Achievements::JOUSTING_WINS_1);
        if (c.totalWon == 10) earned.push_back(Achievements::JOUSTING_WINS_10);
        if (c.totalWon == 50) earned.push_back(Achievements::JOUSTING_WINS_50);
        if (c.winStreak == 5) earned.push_back(Achievements::JOUSTING_WINSTREAK_5);
        if (c.winStreak == 10) earned.push_back(Achievements::JOUSTING_WINSTREAK_10);
        if (c.winStreak == 50) earned.push_back(Achievements::JOUSTING_WINSTREAK_50);
    } else {
        ++c.loseStreak;
        ++c.totalLost;
        c.winStreak = 0;
        if (c.totalLost == 10) earned.push_back(Achievements::JOUSTING_LOSSES_10);
        if (c.totalLost == 50) earned.push_back(Achievements::JOUSTING_LOSSES_50);
        if (c.loseStreak == 5) earned.push_back(Achievements::JOUSTING_LOSING_STREAK_5);
        if (c.loseStreak == 10) earned.push_back(Achievements::JOUSTING_LOSING_STREAK_10);
        if (c.loseStreak == 50) earned.push_back(Achievements::JOUSTING_LOSING_STREAK_50);
    }
    return earned;
}

}  // namespace gld
