#pragma once
#include <functional>
#include <string>

namespace gld::bot {

class Bot;

// The bot's policy table: for each screen class a small decision over what a script can read
// (the knight's record, the buttons on stage, the screen's fields), acted out through input only.
// A decision does a little (a tap or two, a wait) and returns; the bot asks again.
class BotPolicies {
public:
    using Decide = std::function<void(Bot&)>;
    // The screen's decision, or the generic one (go on by the usual buttons, else wait).
    static const Decide& forScreen(const std::string& screenClass);
    static void generic(Bot& bot);
};

}  // namespace gld::bot
