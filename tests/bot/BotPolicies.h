#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gld::bot {

class Bot;

// The bot's policy table: for each screen class a small decision over what a script can read
// (the knight's record, the buttons on stage, the screen's fields), acted out through input only.
// A decision does a little (a tap or two, a wait) and returns; the bot asks again.
class BotPolicies {
public:
    using Decide = std::function<void(Bot&)>;
    using Table = std::map<std::string, Decide>;
    // The screen's decision, or the generic one (go on by the usual buttons, else wait).
    static const Decide& forScreen(const std::string& screenClass);
    static void generic(Bot& bot);
    // A decision for a screen with one way on: the overlays cleared, then the first of these
    // buttons that is offered, else a wait of `ms`.
    static Decide tapping(std::vector<std::string> buttons, int ms = 300);

    // The table's parts, one per stretch of the game.
    static void addFrontEnd(Table& t);  // title to knighting, promotions, graveyard, the ending
    static void addTown(Table& t);      // the town, its shops, the country and the nights
    static void addFights(Table& t);    // the grounds, duels, tournaments and quests
};

}  // namespace gld::bot
