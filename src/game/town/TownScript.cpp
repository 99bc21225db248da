/*
 * Registers script methods for three screen classes, so a script can call the screens' own
 * operations. Each class has a table of operations, and one shared template turns the rows into
 * registry entries. A scripted call passes through the same gate before it reaches the screen:
 * argument count, then type of the target, then whether the screen is still up. A failure at the
 * last two throws ScriptArgumentError with the qualified name.
 */
#include "game/town/TownScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/town/CastleMenu.h"
#include "game/town/SleepMenu.h"
#include "game/town/TownMenu.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

template <class Screen>
struct Operation {
    // Joined to the class name to make the registered name, e.g. "TownMenu" and "setupDay" give
    // "TownMenu.setupDay".
    const char* name;
    std::size_t minArgs, maxArgs;
    // A plain function pointer, so a table lambda cannot capture; it gets the screen, the name for
    // error texts and the arguments as parameters.
    void (*run)(Screen& s, const std::string& fn, const Args& a);
};

// Adds each operation as a method of the screen's class; it runs on a live screen only.
template <class Screen>
void addOperations(const char* className, const std::vector<Operation<Screen>>& ops) {
    ScriptRegistry& reg = ScriptRegistry::instance();
    for (const Operation<Screen>& op : ops) {
        const std::string fn = std::string(className) + "." + op.name;
        // op and fn are captured by copy because the table is a temporary that dies when
        // registration ends. className is captured as a bare pointer, so callers must pass a
        // string literal or something that lives as long.
        reg.addMethod(className, op.name, [op, fn, className](const Value& self, const Args& a) {
            ScriptArgs::count(fn, a, op.minArgs, op.maxArgs);
            // A value that is no reference and a reference to another class both end as null here.
            // The shared_ptr keeps the screen alive while the operation runs.
            auto screen = self.isRef() ? std::dynamic_pointer_cast<Screen>(self.ref()) : nullptr;
            if (!screen) throw ScriptArgumentError(fn + ": called on something that is not a " + className);
            if (screen->tornDown()) throw ScriptArgumentError(fn + ": the screen has gone");
            op.run(*screen, fn, a);
            return Value();
        });
    }
}

}  // namespace

void registerTownScript() {
    using T = TownMenu;
    addOperations<T>(
        "TownMenu",
        {
            {"checkShopOpeningHours", 0, 0, [](T& s, const std::string&, const Args&) { s.checkShopOpeningHours(); }},
            {"setupDay", 0, 0, [](T& s, const std::string&, const Args&) { s.setupDay(); }},
            {"doEntourageBehaviours", 0, 0, [](T& s, const std::string&, const Args&) { s.doEntourageBehaviours(); }},
            {"showNewDay", 0, 0, [](T& s, const std::string&, const Args&) { s.showNewDay(); }},
            {"showEntourage", 0, 0, [](T& s, const std::string&, const Args&) { s.showEntourage(); }},
            {"killEntourage", 0, 0, [](T& s, const std::string&, const Args&) { s.killEntourage(); }},
            {"hideNewDay", 0, 0, [](T& s, const std::string&, const Args&) { s.hideNewDay(); }},
            {"killNewDay", 0, 0, [](T& s, const std::string&, const Args&) { s.killNewDay(); }},
        });
    using S = SleepMenu;
    addOperations<S>("SleepMenu",
                     {
                         {"beginSleep", 0, 0, [](S& s, const std::string&, const Args&) { s.beginSleep(); }},
                         {"showWakeText", 0, 0, [](S& s, const std::string&, const Args&) { s.showWakeText(); }},
                     });
    using C = CastleMenu;
    addOperations<C>(
        "CastleMenu",
        {
            {"doFireworkLaunch", 0, 0, [](C& s, const std::string&, const Args&) { s.doFireworkLaunch(); }},
            {"doFireworkExplode", 2, 2,
             [](C& s, const std::string& fn, const Args& a) {
                 s.doFireworkExplode(ScriptArgs::int32(fn, a, 0), ScriptArgs::int32(fn, a, 1), nullptr);
             }},
        });
}

}  // namespace gld
