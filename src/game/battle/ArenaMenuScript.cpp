/*
 * Puts the duel screen and its button group within reach of scripts by class and method name. Each
 * class has a table of operations, and addAll turns every row into a registry method. A call
 * checks the argument count, resolves the object it was made on, converts the arguments by
 * position and runs the action. What the action returns is not passed on: the script gets a
 * default Value back.
 */
#include "game/battle/ArenaMenuScript.h"

#include <memory>
#include <string>
#include <vector>

#include "game/battle/ArenaMenu.h"
#include "game/battle/BattleButtons.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {

namespace {

using Args = std::vector<Value>;

// Gives the script's object as a T, or throws an error that names the call. A value that is not a
// reference and an object of another class both end as null here, so they share one error path.
template <class T>
std::shared_ptr<T> selfAs(const Value& self, const std::string& fn) {
    auto object = self.isRef() ? std::dynamic_pointer_cast<T>(self.ref()) : nullptr;
    if (!object) throw ScriptArgumentError(fn + ": called on something of another class");
    return object;
}

// One row of a method table. The action is a plain function pointer, so its lambda can capture
// nothing and has to work from the object, the call's full name and the arguments.
template <class T>
struct Operation {
    const char* name;
    std::size_t minArgs, maxArgs;
    void (*run)(T& t, const std::string& fn, const Args& a);
};

// Registers the rows under className. The lambda copies the row and the full name, such as
// "ArenaMenu.endDuel", so a registered method does not depend on the loop's variables.
template <class T>
void addAll(ScriptRegistry& reg, const char* className, const std::vector<Operation<T>>& ops) {
    for (const Operation<T>& op : ops) {
        const std::string fn = std::string(className) + "." + op.name;
        reg.addMethod(className, op.name, [op, fn](const Value& self, const Args& a) -> Value {
            // The count is checked first, so the rows can index their arguments directly; a row
            // with an optional argument still has to look at a.size().
            ScriptArgs::count(fn, a, op.minArgs, op.maxArgs);
            const auto t = selfAs<T>(self, fn);  // held for the whole call
            op.run(*t, fn, a);
            return Value();
        });
    }
}

}  // namespace

// Fills the shared registry, first for the screen and then for the button group. A new operation
// needs just a row with its argument range, as long as its lambda reads no index that the range
// leaves open.
void registerArenaMenuScript() {
    using A = ScriptArgs;
    ScriptRegistry& reg = ScriptRegistry::instance();
    static const std::vector<Operation<ArenaMenu>> arena = {
        {"startNewTurn", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.startNewTurn(); }},
        {"doFightAbandoned", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.doFightAbandoned(); }},
        {"showEndBattle", 1, 1,
         [](ArenaMenu& m, const std::string& fn, const Args& a) { m.showEndBattle(A::boolean(fn, a, 0), false); }},
        {"winTournamentDone", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.winTournamentDone(); }},
        {"askUseScroll", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.askUseScroll(); }},
        {"endDuel", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.endDuel(); }},
        {"addPowerUpImage", 1, 1,
         [](ArenaMenu& m, const std::string& fn, const Args& a) { m.addPowerUpImage(A::boolean(fn, a, 0)); }},
        {"fadePowerupImage", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.fadePowerupImage(); }},
        {"addMiniText", 3, 3,
         [](ArenaMenu& m, const std::string& fn, const Args& a) {
             m.addMiniText(A::int32(fn, a, 0), A::int32(fn, a, 1), A::boolean(fn, a, 2));
         }},
        {"addDamageSplat", 3, 4,
         [](ArenaMenu& m, const std::string& fn, const Args& a) {
             // The extra text is the optional fourth argument, and an empty string stands in when
             // the script gives three.
             m.addDamageSplat(A::boolean(fn, a, 0), A::int32(fn, a, 1), A::int32(fn, a, 2),
                              a.size() > 3 ? A::string(fn, a, 3) : std::string());
         }},
        {"fireBullet", 3, 3,
         [](ArenaMenu& m, const std::string& fn, const Args& a) {
             // Scripts do not pass the special flag: it follows from the frame, so frame 1 fires
             // an ordinary projectile and frame 2 a special one.
             m.fireBullet(A::boolean(fn, a, 0), A::int32(fn, a, 1), A::int32(fn, a, 2), A::int32(fn, a, 2) > 1);
         }},
        {"restartAfterError", 0, 0, [](ArenaMenu& m, const std::string&, const Args&) { m.restartAfterError(); }},
    };
    addAll(reg, "ArenaMenu", arena);
    static const std::vector<Operation<BattleButtons>> buttons = {
        {"deactivateButtons", 0, 0, [](BattleButtons& b, const std::string&, const Args&) { b.deactivateButtons(); }},
        {"showButtons", 0, 0, [](BattleButtons& b, const std::string&, const Args&) { b.showButtons(); }},
        {"hideButtons", 0, 0, [](BattleButtons& b, const std::string&, const Args&) { b.hideButtons(); }},
        {"activateSwitchWeaponButtons", 0, 0,
         [](BattleButtons& b, const std::string&, const Args&) { b.activateSwitchWeaponButtons(); }},
    };
    addAll(reg, "BattleButtons", buttons);
}

}  // namespace gld
