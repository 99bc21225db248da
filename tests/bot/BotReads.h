#pragma once
#include <optional>
#include <string>

#include "Bot.h"
#include "platform/values/Value.h"

namespace gld::bot {

// Small reads the policies share: a number, a flag or a text of what a script can see, with a
// fallback when it cannot be read (a field of null between screens).
inline double number(Bot& bot, const std::string& expr, double fallback = 0) {
    return bot.session().number(expr, fallback);
}

inline bool flag(Bot& bot, const std::string& expr) {
    const std::optional<Value> v = bot.session().read(expr);
    return v && v->isBool() && v->asBool();
}

inline std::string text(Bot& bot, const std::string& expr) {
    const std::optional<Value> v = bot.session().read(expr);
    return v && v->isString() ? v->asString() : std::string();
}

// The game day and hour as one mark ("12@7"), for what a policy tries once an hour.
inline std::string hourMark(Bot& bot) {
    return std::to_string(static_cast<long>(number(bot, "myCharacterObject.totalDays"))) + "@" +
           std::to_string(static_cast<int>(number(bot, "myCharacterObject.currentHour", 12)));
}

inline bool present(Bot& bot, const std::string& expr) {
    const std::optional<Value> v = bot.session().read(expr);
    return v && !v->isNullish();
}

}  // namespace gld::bot
