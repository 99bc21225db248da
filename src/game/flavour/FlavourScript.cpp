// What scripted play can reach of the flavour text.
#include "game/flavour/FlavourScript.h"

#include <climits>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flavour/BadWords.h"
#include "game/flavour/tomeOfCharacterNames.h"
#include "game/flavour/tomeOfFascinatingFacts.h"
#include "game/flavour/tomeOfInsults.h"
#include "game/flavour/tomeOfNicknames.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/StaticTable.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Builds a new array on each call, so a script that changes what it received does not touch the
// game's list.
Value listOf(const FlavourList& list) {
    Value out = Value::array();
    for (const std::string& s : list.entries()) out.push(Value(s));
    return out;
}

// A read-only root whose members are the given lists, each read fresh.
using ListGetter = const FlavourList& (*)();
// Each getter is called once here for its list's name, which becomes the member name, and again at
// every read. A list reloaded in between therefore shows its new texts without registering again.
// The getters are plain function pointers, so the accessors hold nothing that could go out of
// date.
std::shared_ptr<StaticTable> listsRoot(const std::string& className, std::initializer_list<ListGetter> getters) {
    auto t = std::make_shared<StaticTable>(className);
    for (ListGetter g : getters)
        t->accessor(
            g().name(), [g] { return listOf(g()); }, nullptr);
    return t;
}

// One word filter made by a script, called through its methods.
class BadWordsObject : public ValueObject {
public:
    std::string className() const override { return "BadWords"; }
    // The object shows no fields: every read finds nothing and every write is refused, so a script
    // reaches the filter only through the registered methods.
    std::optional<Value> getField(std::string_view) const override { return std::nullopt; }
    bool setField(std::string_view, const Value&) override { return false; }

    // Built together with the object, so each filter a script makes has its own copy of the word
    // list as it stood at that moment.
    BadWords filter;
};

// Finds the filter inside the object a method was called on; an object of another class fails the
// cast and raises an error that names the operation. The returned reference points into that
// object, so it must not be kept longer than `self`. Both methods call this before they count
// their arguments, so a wrong receiver is reported first.
const BadWords& filterOf(std::string_view fn, const Value& self) {
    const auto* obj = dynamic_cast<const BadWordsObject*>(self.ref().get());
    if (!self.isRef() || !obj)
        throw ScriptArgumentError(std::string(fn) + ": called on something that is not a BadWords");
    return obj->filter;
}

void registerOperations(ScriptRegistry& reg) {
    reg.addFunction("tomeOfCharacterNames.random_name", [](const Args& args) -> Value {
        constexpr std::string_view fn = "tomeOfCharacterNames.random_name";
        // The count is checked before any argument is read, because the first three are then read
        // without a look at the size. The last two may be left out and then stand for an empty
        // descent and false.
        ScriptArgs::count(fn, args, 3, 5);
        const int level = ScriptArgs::int32(fn, args, 0);
        const bool prefix = ScriptArgs::boolean(fn, args, 1);
        const bool suffix = ScriptArgs::boolean(fn, args, 2);
        const std::string descent = args.size() > 3 ? ScriptArgs::string(fn, args, 3) : std::string();
        const bool horse = args.size() > 4 && ScriptArgs::boolean(fn, args, 4);
        return Value(tomeOfCharacterNames::random_name(level, prefix, suffix, descent, horse));
    });
    reg.addFunction("tomeOfNicknames.getNickname", [](const Args& args) -> Value {
        constexpr std::string_view fn = "tomeOfNicknames.getNickname";
        ScriptArgs::count(fn, args, 1, 2);
        const std::string stat = ScriptArgs::string(fn, args, 0);
        const bool bizarre = args.size() > 1 && ScriptArgs::boolean(fn, args, 1);
        const std::optional<std::string> nickname = tomeOfNicknames::getNickname(stat, bizarre);
        // No nickname is passed on as a default Value and not as an empty text, so a script can
        // tell the two apart.
        return nickname ? Value(*nickname) : Value();
    });
    // Wraps an operation without parameters so that it still refuses surplus arguments. The
    // returned function owns its copy of the name, because the registry calls it long after this
    // function's locals are gone.
    const auto noArgs = [](std::string name, std::string (*op)()) {
        return [name = std::move(name), op](const Args& args) -> Value {
            ScriptArgs::count(name, args, 0, 0);
            return Value(op());
        };
    };
    reg.addFunction("tomeOfInsults.getInsult", noArgs("tomeOfInsults.getInsult", &tomeOfInsults::getInsult));
    reg.addFunction("tomeOfInsults.getCompliment",
                    noArgs("tomeOfInsults.getCompliment", &tomeOfInsults::getCompliment));
    reg.addFunction("tomeOfInsults.getDream", noArgs("tomeOfInsults.getDream", &tomeOfInsults::getDream));
    reg.addFunction("tomeOfInsults.getDreamPrefix",
                    noArgs("tomeOfInsults.getDreamPrefix", &tomeOfInsults::getDreamPrefix));
    reg.addFunction("tomeOfFascinatingFacts.getRandomFact",
                    noArgs("tomeOfFascinatingFacts.getRandomFact", &tomeOfFascinatingFacts::getRandomFact));
}

void registerWordFilter(ScriptRegistry& reg) {
    reg.addConstructor("BadWords", [](const Args& args) -> Value {
        ScriptArgs::count("BadWords", args, 0, 0);
        // The script's Value holds the filter through a shared pointer to the base class; filterOf
        // casts back down to reach it.
        return Value(std::static_pointer_cast<ValueObject>(std::make_shared<BadWordsObject>()));
    });
    reg.addMethod("BadWords", "checkForBadWords", [](const Value& self, const Args& args) -> Value {
        constexpr std::string_view fn = "BadWords.checkForBadWords";
        const BadWords& filter = filterOf(fn, self);
        ScriptArgs::count(fn, args, 2, 2);
        // The script gets the same results as the game: the text itself, an empty text for a
        // refusal, or the lowered and masked text.
        return Value(filter.checkForBadWords(ScriptArgs::string(fn, args, 0), ScriptArgs::boolean(fn, args, 1)));
    });
    reg.addMethod("BadWords", "replaceWithAsterisks", [](const Value& self, const Args& args) -> Value {
        constexpr std::string_view fn = "BadWords.replaceWithAsterisks";
        const BadWords& filter = filterOf(fn, self);
        ScriptArgs::count(fn, args, 1, 1);
        return Value(filter.replaceWithAsterisks(ScriptArgs::string(fn, args, 0)));
    });
}

// Builds one table for each module and hands it to the registry. The members that come from lists
// are computed on every read, while totalFacts is stored once.
void registerRoots(ScriptRegistry& reg) {
    auto names = listsRoot("tomeOfCharacterNames",
                           {&tomeOfCharacterNames::english_first_names, &tomeOfCharacterNames::english_last_names,
                            &tomeOfCharacterNames::french_first_names, &tomeOfCharacterNames::french_last_names,
                            &tomeOfCharacterNames::euro_first_names, &tomeOfCharacterNames::euro_last_names,
                            &tomeOfCharacterNames::rare_last_names, &tomeOfCharacterNames::location_last_names,
                            &tomeOfCharacterNames::horseNames});
    // The prefixes are not a FlavourList, so listsRoot cannot take them; this accessor builds
    // their array by hand, also anew on each read.
    names->accessor(
        "prefixes",
        [] {
            Value out = Value::array();
            for (std::string_view p : tomeOfCharacterNames::prefixes) out.push(Value(p));
            return out;
        },
        nullptr);
    auto nicknames =
        listsRoot("tomeOfNicknames", {&tomeOfNicknames::strength, &tomeOfNicknames::agility, &tomeOfNicknames::wits,
                                      &tomeOfNicknames::vitality, &tomeOfNicknames::bizarre});
    auto insults =
        listsRoot("tomeOfInsults", {&tomeOfInsults::insultsA, &tomeOfInsults::insultsB, &tomeOfInsults::insultsC,
                                    &tomeOfInsults::insultsArray, &tomeOfInsults::complimentsArray,
                                    &tomeOfInsults::triviaArray, &tomeOfInsults::dreamPrefixes});
    auto facts = listsRoot("tomeOfFascinatingFacts", {&tomeOfFascinatingFacts::facts});
    // Stored by value at registration, unlike the accessors, which run again on each read.
    facts->constant("totalFacts", Value(tomeOfFascinatingFacts::totalFacts));

    // Each lambda keeps its own shared pointer, so the tables outlive this function and every
    // lookup of a root yields the same table. The root's name is the class name given to
    // listsRoot.
    for (const auto& root : {names, nicknames, insults, facts})
        reg.addRoot(root->className(), [root] { return Value(std::static_pointer_cast<ValueObject>(root)); });
}

}  // namespace

// Adds everything to the one shared registry. Nothing here registers itself at start-up, so
// scripts can reach these names only after this call.
void registerFlavourScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    registerOperations(reg);
    registerWordFilter(reg);
    registerRoots(reg);
}

}  // namespace gld
