/*
 * Picks the decision for a screen class from one map, filled by the three add functions on first
 * use and shared from then on; a class not in it gets the generic decision.
 */
#include "BotPolicies.h"

#include "Bot.h"

namespace gld::bot {

namespace {

const BotPolicies::Table& table() {
    static const BotPolicies::Table t = [] {
        BotPolicies::Table all;
        BotPolicies::addFrontEnd(all);
        BotPolicies::addTown(all);
        BotPolicies::addFights(all);
        return all;
    }();
    return t;
}

}  // namespace

void BotPolicies::generic(Bot& bot) {
    if (bot.dismissOverlays()) return;
    if (bot.tapFirst({"buttonNext", "buttonReady", "buttonDone", "done", "buttonContinue", "yes", "buttonJourneyOn"}))
        return;
    bot.waitMs(500);
}

BotPolicies::Decide BotPolicies::tapping(std::vector<std::string> buttons, int ms) {
    return [buttons = std::move(buttons), ms](Bot& bot) {
        if (bot.dismissOverlays()) return;
        // List order is preference: a button that is absent, or whose tap fails, passes to the
        // next.
        for (const std::string& b : buttons)
            if (bot.session().hasButton(b) && bot.tap(b)) return;
        bot.waitMs(ms);
    };
}

// The reference points into static storage, so it outlives the call.
const BotPolicies::Decide& BotPolicies::forScreen(const std::string& screenClass) {
    static const Decide fallback = generic;
    const auto& t = table();
    const auto it = t.find(screenClass);
    return it == t.end() ? fallback : it->second;
}

}  // namespace gld::bot
