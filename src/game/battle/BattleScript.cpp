/*
 * Exposes the duel to scripts by filling the script registry with functions, a root and methods. A
 * call passes through small argument readers that turn script values into records, seeds and
 * policies or throw a ScriptArgumentError, then into HeadlessDuel or a Zuvuze, and comes back as a
 * Value. The fighters' methods come from one table, so name, argument bounds and call sit together
 * in a row. The slot behind HeadlessDuel::current() is the shared state: "HeadlessDuel.start"
 * fills it, the root reads it, and a fighter's operation checks it to decide whether to run inside
 * that duel.
 */
#include "game/battle/BattleScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/ArenaMenuScript.h"
#include "game/battle/HeadlessDuel.h"
#include "game/battle/Zuvuze.h"
#include "game/characters/CharacterObject.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/NumberFormat.h"

namespace gld {

namespace {

using Args = std::vector<Value>;

// Gives nullptr, without throwing, for a missing argument, a value that is no reference, or a
// reference to something other than a CharacterObject. Callers hand the result straight to
// HeadlessDuel::start.
std::shared_ptr<CharacterObject> recordArg(const Args& a, std::size_t i) {
    if (i >= a.size() || a[i].kind() != Value::Kind::Ref) return nullptr;
    return std::dynamic_pointer_cast<CharacterObject>(a[i].ref());
}

// Tries the accepted forms in turn: string, list, record. An omitted argument gives the default
// policy, while a value of another kind, such as a number, reaches the final throw.
HeadlessDuel::Policy policyArg(const std::string& fn, const Args& a, std::size_t i) {
    HeadlessDuel::Policy p;
    if (i >= a.size()) return p;
    const Value& v = a[i];
    // Splits one mixed list into two queues, each in its own order: ["pushLuck", 4, "rest"] gives
    // the click keys pushLuck and rest and the luck roll 4. Where a roll stood among the keys is
    // lost.
    auto readList = [&](const Value& list) {
        const ArrayData* d = list.arrayData();
        if (!d) return;
        // Set before the loop, so an empty list also turns the AI off and leaves a policy without
        // clicks.
        p.ai = false;
        for (const Value& e : d->dense) {
            if (e.isString()) p.clickKeys.push_back(e.asString());
            else if (e.isNumber()) p.luckRolls.push_back(toInt32(e.toNumber()));
            else
                throw ScriptArgumentError(fn + ": a policy entry must be a click key or a luck roll, found " +
                                          e.toString());
        }
    };
    // A single click key must still be wrapped in a list: "rest" alone throws, ["rest"] is
    // accepted.
    if (v.isString()) {
        if (v.asString() != "ai") throw ScriptArgumentError(fn + ": a policy is \"ai\" or a list of click keys");
        return p;
    }
    if (v.isArray()) {
        readList(v);
        return p;
    }
    // A record whose "keys" is no list keeps the default for the AI, so it can supply rolls or
    // switch on logging by itself.
    if (v.isObject()) {
        if (v.get("keys").isArray()) readList(v.get("keys"));
        // These rolls are appended after any numbers found in "keys": keys ["pushLuck", 3] with
        // luckRolls [5] gives the rolls 3, 5. A "luckRolls" without array data is skipped.
        if (const ArrayData* rolls = v.get("luckRolls").arrayData())
            for (const Value& r : rolls->dense) p.luckRolls.push_back(toInt32(r.toNumber()));
        p.logDraws = v.get("logDraws").toBool();
        return p;
    }
    throw ScriptArgumentError(fn + ": a policy is \"ai\", a list of click keys or a record, found " + v.toString());
}

// The cast wraps modulo 2^64, so a negative integer still gives a fixed seed: -1 becomes
// 18446744073709551615.
std::uint64_t seedArg(const std::string& fn, const Args& a, std::size_t i) {
    return static_cast<std::uint64_t>(ScriptArgs::integer(fn, a, i));
}

// Runs a fighter's operation as its duel's moment when it belongs to the started duel.
Value onFighter(const Value& self, const std::function<Value(Zuvuze&)>& op) {
    // The shared pointer also keeps the fighter alive until the operation has returned.
    auto z = std::dynamic_pointer_cast<Zuvuze>(self.ref());
    if (!z) throw ScriptArgumentError("Zuvuze: not a fighter");
    Value out;
    const auto& d = HeadlessDuel::current();
    // The fighter is matched by identity with the current duel's hero or villain. The result is
    // captured by reference and read right after, so this relies on within() having called the
    // lambda before it returns.
    if (d && (d->heroCharacter == z || d->villainCharacter == z)) d->within([&] { out = op(*z); });
    else out = op(*z);
    return out;
}

// One scriptable fighter operation. Both argument bounds are inclusive and are checked before
// `run` is called, so `run` may read the required arguments without testing the size; `fn` is the
// full name used in error messages.
struct Operation {
    const char* name;
    std::size_t minArgs, maxArgs;
    std::function<Value(Zuvuze&, const std::string& fn, const Args&)> run;
};

// The empty result of operations that return nothing. The table uses it behind a comma operator:
// the void call on the left runs first, then this value is returned.
Value none() { return Value(); }

// The table is a function-local static, built on the first call and alive until the program ends.
// The registered methods hold references to its rows, so it must not become a temporary or be
// resized afterwards.
const std::vector<Operation>& fighterOperations() {
    using Z = Zuvuze;
    using S = std::string;
    // Reads an optional boolean, with `d` for an omitted one. The rows capture this helper by copy
    // because the static table outlives this local variable.
    auto b = [](const S& fn, const Args& a, std::size_t i, bool d) {
        return i < a.size() ? ScriptArgs::boolean(fn, a, i) : d;
    };
    static const std::vector<Operation> ops{
        {"getAttackChance", 1, 2,
         [b](Z& z, const S& fn, const Args& a) {
             return Value(z.getAttackChance(ScriptArgs::int32(fn, a, 0), b(fn, a, 1, false)));
         }},
        {"getEffectDuration", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return Value(z.getEffectDuration(ScriptArgs::string(fn, a, 0))); }},
        {"checkBoundaries", 3, 3,
         [](Z& z, const S& fn, const Args& a) {
             return Value(z.checkBoundaries(ScriptArgs::number(fn, a, 0), ScriptArgs::boolean(fn, a, 1),
                                            ScriptArgs::boolean(fn, a, 2)));
         }},
        {"startTurn", 0, 0, [](Z& z, const S&, const Args&) { return z.startTurn(), none(); }},
        {"endTurn", 0, 1,
         [](Z& z, const S& fn, const Args& a) { return z.endTurn(ScriptArgs::int32Or(fn, a, 0, 250)), none(); }},
        {"rest", 0, 1,
         [](Z& z, const S& fn, const Args& a) { return z.rest(ScriptArgs::int32Or(fn, a, 0, 1)), none(); }},
        {"doShove", 0, 1, [b](Z& z, const S& fn, const Args& a) { return z.doShove(b(fn, a, 0, true)), none(); }},
        {"doGrapple", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.doGrapple(ScriptArgs::boolean(fn, a, 0)), none(); }},
        {"doZeal", 0, 0, [](Z& z, const S&, const Args&) { return z.doZeal(), none(); }},
        {"doCleave", 0, 0, [](Z& z, const S&, const Args&) { return z.doCleave(), none(); }},
        {"doChargeUp", 0, 0, [](Z& z, const S&, const Args&) { return z.doChargeUp(), none(); }},
        {"pushLuck", 0, 1,
         [](Z& z, const S& fn, const Args& a) { return z.pushLuck(ScriptArgs::int32Or(fn, a, 0, 2)), none(); }},
        {"doTaunt", 0, 0, [](Z& z, const S&, const Args&) { return z.doTaunt(), none(); }},
        {"doDireFart", 0, 0, [](Z& z, const S&, const Args&) { return z.doDireFart(), none(); }},
        {"doSwitchWeapon", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.doSwitchWeapon(ScriptArgs::string(fn, a, 0)), none(); }},
        {"switchWeapon", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.switchWeapon(ScriptArgs::string(fn, a, 0)), none(); }},
        {"useItem", 1, 1,
         [](Z& z, const S& fn, const Args& a) {
             // Scripts pass an item number, while the fighter expects the catalogue's record, so
             // the lookup happens here.
             return z.useItem(tomeOfKnowledge::getBattleItemInfo(ScriptArgs::int32(fn, a, 0))), none();
         }},
        {"addEffect", 2, 2,
         [](Z& z, const S& fn, const Args& a) {
             return z.addEffect(ScriptArgs::int32(fn, a, 0), ScriptArgs::string(fn, a, 1)), none();
         }},
        {"clearEffect", 2, 2,
         [](Z& z, const S& fn, const Args& a) {
             return z.clearEffect(ScriptArgs::int32(fn, a, 0), ScriptArgs::string(fn, a, 1)), none();
         }},
        {"endSmite", 0, 0, [](Z& z, const S&, const Args&) { return z.endSmite(), none(); }},
        {"doAttack", 2, 3,
         [](Z& z, const S& fn, const Args& a) {
             // The optional third argument becomes an empty string when omitted; the size test
             // must stay in step with the row's bounds of 2 and 3.
             return z.doAttack(ScriptArgs::int32(fn, a, 0), ScriptArgs::boolean(fn, a, 1),
                               a.size() > 2 ? ScriptArgs::string(fn, a, 2) : std::string()),
                    none();
         }},
        {"doRangedAttack", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.doRangedAttack(ScriptArgs::int32(fn, a, 0)), none(); }},
        {"walk", 1, 1, [](Z& z, const S& fn, const Args& a) { return z.walk(ScriptArgs::boolean(fn, a, 0)), none(); }},
        {"jump", 2, 3,
         [b](Z& z, const S& fn, const Args& a) {
             return z.jump(ScriptArgs::boolean(fn, a, 0), ScriptArgs::boolean(fn, a, 1), b(fn, a, 2, false)), none();
         }},
        {"shoved", 2, 2,
         [](Z& z, const S& fn, const Args& a) {
             return z.shoved(ScriptArgs::number(fn, a, 0), ScriptArgs::boolean(fn, a, 1)), none();
         }},
        {"summoned", 0, 0, [](Z& z, const S&, const Args&) { return z.summoned(), none(); }},
        {"checkFallInWater", 0, 0, [](Z& z, const S&, const Args&) { return z.checkFallInWater(), none(); }},
        {"doSurviveFallInWater", 0, 0, [](Z& z, const S&, const Args&) { return z.doSurviveFallInWater(), none(); }},
        {"doFallInWater", 0, 0, [](Z& z, const S&, const Args&) { return z.doFallInWater(), none(); }},
        {"heal", 1, 1, [](Z& z, const S& fn, const Args& a) { return z.heal(ScriptArgs::int32(fn, a, 0)), none(); }},
        {"changeStamina", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.changeStamina(ScriptArgs::int32(fn, a, 0)), none(); }},
        {"regenStats", 0, 1,
         [b](Z& z, const S& fn, const Args& a) { return z.regenStats(b(fn, a, 0, false)), none(); }},
        {"checkAI", 0, 0, [](Z& z, const S&, const Args&) { return z.checkAI(), none(); }},
        {"showBattleMessage", 1, 1,
         [](Z& z, const S& fn, const Args& a) { return z.showBattleMessage(ScriptArgs::string(fn, a, 0)), none(); }},
    };
    return ops;
}

// Throws instead of returning null, so the duel methods can dereference the result directly.
std::shared_ptr<HeadlessDuel> duelOf(const Value& self) {
    auto d = std::dynamic_pointer_cast<HeadlessDuel>(self.ref());
    if (!d) throw ScriptArgumentError("HeadlessDuel: not a duel");
    return d;
}

}  // namespace

// Registers the arena menu's script first, then the duel's own functions, root and methods, and
// last a "Zuvuze" method for each table row.
void registerBattleScript() {
    registerArenaMenuScript();
    ScriptRegistry& reg = ScriptRegistry::instance();
    reg.addFunction("HeadlessDuel.run", [](const Args& a) -> Value {
        const std::string fn = "HeadlessDuel.run";
        ScriptArgs::count(fn, a, 3, 5);
        // The limit is the fifth argument, so a script that sets it must also pass a policy. It is
        // read before the duel starts, so a bad limit throws with no duel begun.
        const auto limit = a.size() > 4 ? ScriptArgs::integer(fn, a, 4) : HeadlessDuel::DEFAULT_FRAME_LIMIT;
        auto d = HeadlessDuel::start(recordArg(a, 0), recordArg(a, 1), seedArg(fn, a, 2), policyArg(fn, a, 3));
        // Plays the duel in one go within the frame limit and returns its report, so the script
        // gets no handle to it.
        d->finish(limit);
        return d->reportValue();
    });
    reg.addFunction("HeadlessDuel.start", [](const Args& a) -> Value {
        const std::string fn = "HeadlessDuel.start";
        ScriptArgs::count(fn, a, 3, 4);
        auto d = HeadlessDuel::start(recordArg(a, 0), recordArg(a, 1), seedArg(fn, a, 2), policyArg(fn, a, 3));
        // Makes this the duel that the root returns and that the fighters' methods compare
        // against; a later start replaces it.
        HeadlessDuel::current() = d;
        return Value(std::static_pointer_cast<ValueObject>(d));
    });
    // Reads the slot when called, not at registration, and gives null while it is empty.
    reg.addRoot("headlessDuel", [] {
        const auto& d = HeadlessDuel::current();
        return d ? Value(std::static_pointer_cast<ValueObject>(d)) : Value::null();
    });
    reg.addMethod("HeadlessDuel", "step", [](const Value& self, const Args& a) -> Value {
        ScriptArgs::count("HeadlessDuel.step", a, 1, 1);
        duelOf(self)->step(ScriptArgs::integer("HeadlessDuel.step", a, 0));
        return Value();
    });
    reg.addMethod("HeadlessDuel", "finish", [](const Value& self, const Args& a) -> Value {
        ScriptArgs::count("HeadlessDuel.finish", a, 0, 1);
        // Without an argument the same default frame limit applies as in "HeadlessDuel.run".
        duelOf(self)->finish(a.empty() ? HeadlessDuel::DEFAULT_FRAME_LIMIT
                                       : ScriptArgs::integer("HeadlessDuel.finish", a, 0));
        return Value();
    });
    reg.addMethod("HeadlessDuel", "report", [](const Value& self, const Args& a) -> Value {
        ScriptArgs::count("HeadlessDuel.report", a, 0, 0);
        return duelOf(self)->reportValue();
    });
    for (const Operation& op : fighterOperations()) {
        // `op` is captured by reference, which holds because the table is static. The count check
        // must come before `run`: "jump" with one argument is refused here, since its row asks for
        // at least two.
        reg.addMethod("Zuvuze", op.name, [&op](const Value& self, const Args& a) -> Value {
            const std::string fn = std::string("Zuvuze.") + op.name;
            ScriptArgs::count(fn, a, op.minArgs, op.maxArgs);
            return onFighter(self, [&](Zuvuze& z) { return op.run(z, fn, a); });
        });
    }
}

}  // namespace gld
