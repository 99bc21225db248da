// What scripted play reaches of the quest and deed tables: tomeOfQuests.getQuestion(n) (a quest
// record, read by member), the root tomeOfQuests (maxQuests) and tomeOfNobleDeeds.getDeed(i, max)
// with the root tomeOfNobleDeeds (the kind constants).
#include <vector>

#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/tomes/tomeOfQuests.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {

// A script receives the record as a new object from toValue, with rewards as seven-slot arrays, so
// changing it cannot reach the stored tables. Out-of-range numbers are left to getQuestion, which
// answers with an empty record.
void registerTomeOfQuestsScript() {
    using Args = std::vector<Value>;
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addFunction("tomeOfQuests.getQuestion", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfQuests.getQuestion";
        ScriptArgs::count(fn, a, 1, 1);
        return tomeOfQuests::getQuestion(ScriptArgs::int32(fn, a, 0)).toValue();
    });
    reg.addRoot("tomeOfQuests", [] {
        Value root = Value::object();
        root.set("maxQuests", Value(tomeOfQuests::maxQuests));
        return root;
    });
}

void registerTomeOfNobleDeedsScript() {
    using Args = std::vector<Value>;
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addFunction("tomeOfNobleDeeds.getDeed", [](const Args& a) {
        constexpr std::string_view fn = "tomeOfNobleDeeds.getDeed";
        ScriptArgs::count(fn, a, 1, 2);
        // The size test comes first, so with one argument the flag is false and no second argument
        // is read. The index is required even when the flag is true.
        const bool max = a.size() > 1 && ScriptArgs::boolean(fn, a, 1);
        return tomeOfNobleDeeds::getDeed(ScriptArgs::int32(fn, a, 0), max);
    });
    reg.addRoot("tomeOfNobleDeeds", [] {
        using D = tomeOfNobleDeeds;
        Value root = Value::object();
        // The keys are the names scripts use; the values come from the class, so renumbering a
        // kind there carries over here.
        const std::pair<const char*, int> kinds[] = {
            {"STARS", D::STARS},     {"LUCK", D::LUCK}, {"GOLD", D::GOLD},        {"STRENGTH", D::STRENGTH},
            {"AGILITY", D::AGILITY}, {"WITS", D::WITS}, {"VITALITY", D::VITALITY}};
        for (const auto& [name, kind] : kinds) root.set(name, Value(kind));
        return root;
    });
}

}  // namespace gld
