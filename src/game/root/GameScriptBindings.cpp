/*
 * Opens the game's state to scripts under named roots and adds a few platform functions.
 * registerCoreScriptBindings runs the registrations of the game's areas and then adds its own
 * roots: GlobalVars, built by walking the field registry and choosing an accessor by each slot's
 * type, the portal, the save service, and a read-only platform table. Accessors fetch their value
 * when a script reads them, so scripts see the present state. The platform table keeps a reference
 * to the GameApplication, which therefore has to outlive script use.
 */
#include "game/root/GameScriptBindings.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "game/charactersheet/CharacterSheetScript.h"
#include "game/frontend/FrontendScript.h"
#include "game/root/GameApplication.h"
#include "game/menu/BaseMenu.h"
#include "game/root/GamePortal.h"
#include "game/root/GameScriptHost.h"
#include "game/root/FiguresScript.h"
#include "game/root/ScreensScript.h"
#include "game/core/GlobalVars.h"
#include "game/characters/CharacterObject.h"
#include "game/battle/BattleScript.h"
#include "game/characters/CharactersScript.h"
#include "game/contests/JoustCupsScript.h"
#include "game/core/CoreServicesScript.h"
#include "game/saves/amfPHP.h"
#include "game/flavour/FlavourScript.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "game/quests/NobleDeedScript.h"
#include "game/contests/TourneyScript.h"
#include "game/town/TownScript.h"
#include "game/contests/ArcheryFishingScript.h"
#include "game/tomes/tomeOfNobleDeeds.h"
#include "game/tomes/tomeOfQuests.h"
#include "game/tomes/tomeOfTime.h"
#include "game/town/ShopScript.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/display/Stage.h"
#include "platform/script/DisplayScriptBindings.h"
#include "platform/loop/Loop.h"
#include "platform/script/ScriptArgs.h"
#include "platform/services/LinkOpener.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/StaticTable.h"

namespace gld {
namespace {
using G = GlobalVars;

// Turns an empty pointer into a script null instead of wrapping it as a reference to nothing.
Value refOf(const std::shared_ptr<ValueObject>& p) { return p ? Value(p) : Value::null(); }

// How a service or record of the registry reads in a script: a reference, or null.
Value scriptReference(const std::shared_ptr<CharacterObject>& c) { return c ? characterValue(c) : Value::null(); }
// These overloads also decide what is exposed: makeGlobalVarsTable asks whether scriptReference
// accepts a slot, so adding an overload makes registry rows of that type readable.
Value scriptReference(const std::shared_ptr<GamePortal>& p) { return refOf(p); }
Value scriptReference(const std::shared_ptr<BaseMenu>& m) { return refOf(m); }

// One whole number of a queued draw that fits the dice's 32-bit results.
std::int64_t drawNumber(const Value& v, std::size_t entry) {
    // A non-number becomes NaN, which equals nothing, so the negated comparison below rejects it
    // just as it rejects 2.5. An infinity equals its own truncation and is caught by the range
    // limits instead.
    const double d = v.isNumber() ? v.toNumber() : std::nan("");
    if (!(d == std::trunc(d)) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        throw ScriptArgumentError("platform.queueDraws entry " + std::to_string(entry + 1) +
                                  ": wanted a whole number or [min, max, value], found " + v.toString());
    // Reached only after the range check, because casting a double that does not fit the target
    // type is undefined.
    return static_cast<std::int64_t>(d);
}

// platform.queueDraws([v, [min, max, v], ...]): the next dice results, checked whole before any
// is queued, so a bad list queues nothing.
Value queueDraws(const std::vector<Value>& args) {
    ScriptArgs::count("platform.queueDraws", args, 1, 1);
    const ArrayData* list = args[0].arrayData();
    if (!list) throw ScriptArgumentError("platform.queueDraws argument 1: wanted a list, found " + args[0].toString());
    struct Entry {
        bool bounded;
        std::int64_t lo, hi, value;
    };
    // Entries are collected first and queued in a second loop. The list [4, [1, 6, 3]] becomes one
    // unbounded entry with value 4 and one bounded entry with lo 1, hi 6 and value 3.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < list->dense.size(); ++i) {
        const Value& e = list->dense[i];
        if (const ArrayData* triple = e.arrayData()) {
            if (triple->dense.size() != 3)
                throw ScriptArgumentError("platform.queueDraws entry " + std::to_string(i + 1) +
                                          ": wanted [min, max, value], found " + e.toString());
            // A braced list is evaluated left to right, so of several bad numbers in a triple the
            // first is the one reported.
            entries.push_back({true, drawNumber(triple->dense[0], i), drawNumber(triple->dense[1], i),
                               drawNumber(triple->dense[2], i)});
        } else {
            // The two zeros are fillers; the loop below reads lo and hi only when bounded is true.
            entries.push_back({false, 0, 0, drawNumber(e, i)});
        }
    }
    for (const Entry& e : entries) {
        if (e.bounded) Random::rules().queueDraw(e.lo, e.hi, e.value);
        else Random::rules().queueDraw(e.value);
    }
    // Counts every draw now waiting, not just this call's: with one already queued, a list of two
    // returns 3.
    return Value(static_cast<std::int64_t>(Random::rules().queuedDraws()));
}

// The registry's rows that scripts reach, in the registry's order: plain values as variables,
// services and records as read-only references.
std::shared_ptr<StaticTable> makeGlobalVarsTable() {
    auto t = std::make_shared<StaticTable>("GlobalVars");
    for (const GlobalVars::Field& f : GlobalVars::fields()) {
        // Rows marked None are left out of the table altogether, so their names are not defined
        // there.
        if (f.script == GlobalVars::Script::None) continue;
        const std::string name(f.name);
        const bool readOnly = f.script == GlobalVars::Script::ReadOnly;
        // The slot is a variant of typed pointers, and visit compiles the lambda once for each
        // pointer type. The branches are therefore chosen at compile time, while readOnly is
        // looked at per row as the table is built.
        std::visit(
            [&](auto* slot) {
                using T = std::remove_pointer_t<decltype(slot)>;
                // Tested first, so a type with a scriptReference overload is handed out as a
                // reference and does not reach the plain-value branch.
                if constexpr (requires { scriptReference(*slot); }) {
                    // An empty setter means scripts cannot assign. Of the reference types only
                    // character records can get one, so portal and menu rows stay read-only
                    // whatever the registry says.
                    std::function<bool(const Value&)> set = nullptr;
                    if constexpr (std::is_same_v<T, std::shared_ptr<CharacterObject>>) {
                        // A writable record row takes a record (or null).
                        if (!readOnly)
                            set = [slot](const Value& v) {
                                // The comma expression clears the slot and then returns true,
                                // reporting the assignment as accepted.
                                if (v.isNullish()) return *slot = nullptr, true;
                                // The kind is checked before ref() is used, and the cast yields
                                // null for a reference to some other class.
                                auto c = v.kind() == Value::Kind::Ref
                                             ? std::dynamic_pointer_cast<CharacterObject>(v.ref())
                                             : nullptr;
                                // Returning false refuses the value and leaves the slot's present
                                // record in place.
                                if (!c) return false;
                                *slot = std::move(c);
                                return true;
                            };
                    }
                    // The getter captures the slot's address, not the record, so after the game
                    // puts another knight in the slot a script reads the new one.
                    t->accessor(
                        name, [slot] { return scriptReference(*slot); }, set);
                } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                     std::is_same_v<T, Value>) {
                    // A read-only row gets a getter that converts the slot's value and no setter;
                    // a writable one is bound straight to the slot, for reading and writing.
                    if (readOnly)
                        t->accessor(
                            name, [slot] { return FieldConvert::read(*slot); }, nullptr);
                    else t->variable(name, slot);
                } else {
                    // Such a row only leaves a trace while the table is built; the remaining rows
                    // are still added.
                    Trace::line("GlobalVars." + name + ": scripts cannot reach a field of this kind");
                }
            },
            f.slot);
    }
    return t;
}

std::shared_ptr<StaticTable> makePlatformTable(GameApplication& app) {
    // Each entry below passes nullptr as its setter, which makes the whole table read-only; a
    // script changes the frame rate or the dice through the platform functions instead.
    auto t = std::make_shared<StaticTable>("platform");
    t->accessor(
         "nowMs", [] { return Value(Loop::main().nowMs()); }, nullptr)
        .accessor(
            "tick", [] { return Value(static_cast<std::int64_t>(Loop::main().clock().tick())); }, nullptr)
        .accessor(
            "frameRate", [] { return Value(Loop::main().frameRate()); }, nullptr)
        .accessor(
            "displayFrames", [] { return Value(static_cast<std::int64_t>(Loop::main().displayFrames())); }, nullptr)
        .accessor(
            "seed", [] { return Value(static_cast<std::int64_t>(Random::seed())); }, nullptr)
        .accessor(
            "queuedDraws", [] { return Value(static_cast<std::int64_t>(Random::rules().queuedDraws())); }, nullptr)
        .accessor(
            "headless", [&app] { return Value(app.options().headless); }, nullptr)
        .accessor(
            "startupAssetsLoaded", [&app] { return Value(static_cast<std::int64_t>(app.startupStepsDone())); }, nullptr)
        .accessor(
            "startupAssetsTotal", [&app] { return Value(static_cast<std::int64_t>(app.startupStepsTotal())); }, nullptr)
        .accessor(
            "stage", [&app] { return Value(std::static_pointer_cast<ValueObject>(app.stageShared())); }, nullptr)
        .accessor(
            "visibleWidth", [&app] { return Value(app.stage().visibleWidth()); }, nullptr)
        .accessor(
            "visibleHeight", [&app] { return Value(app.stage().visibleHeight()); }, nullptr)
        .accessor(
            "visibleLeft", [&app] { return Value(app.stage().visibleLeft()); }, nullptr)
        .accessor(
            "openedLinks",
            [] {
                // The web addresses the game opened (or, headless, would have), oldest first.
                Value links = Value::array();
                // The list is built anew on each read, so a script that alters it does not touch
                // the opener's own record.
                for (const std::string& a : LinkOpener::shared().opened()) links.push(Value(a));
                return links;
            },
            nullptr)
        .accessor(
            "refusedLinks",
            [] {
                // The addresses the link opener refused, oldest first.
                Value links = Value::array();
                // asks() holds accepted and refused requests together; the filter keeps the
                // refused ones in their order.
                for (const auto& ask : LinkOpener::shared().asks())
                    if (!ask.accepted) links.push(Value(ask.address));
                return links;
            },
            nullptr)
        .accessor(
            "buttons",
            [&app] {
                // The current names of the buttons a tap can reach, in draw order.
                Value names = Value::array();
                // The buttons are collected afresh on each read, so a list a script took earlier
                // does not follow a change of screen.
                for (const auto& b : GameScriptHost(app).buttons()) {
                    if (b.reachable) names.push(Value(b.name));
                }
                return names;
            },
            nullptr);
    return t;
}
}  // namespace

const std::shared_ptr<StaticTable>& globalVarsTable() {
    // Built on the first call and shared from then on. The set of rows is fixed at that moment,
    // but their values are still read from the live slots.
    static const std::shared_ptr<StaticTable> t = makeGlobalVarsTable();
    return t;
}

void registerCoreScriptBindings(GameApplication& app) {
    ScriptRegistry& reg = ScriptRegistry::instance();
    registerTomeOfKnowledgeScript();
    registerTomeOfQuestsScript();
    registerTomeOfNobleDeedsScript();
    registerNobleDeedScript();
    registerTourneyScript();
    registerArcheryFishingScript();
    registerFlavourScript();
    registerCoreServicesScript();
    registerCharactersScript();
    registerBattleScript();
    registerTomeOfTimeScript();
    registerScreensScript();
    registerShopScript();
    registerFiguresScript();
    registerCharacterSheetScript();
    registerFrontendScript();
    registerJoustCupsScript();
    registerTownScript();
    registerDisplayScriptBindings();
    // The table is asked for inside the lambda, so this registration does not itself walk the
    // field registry.
    reg.addRoot("GlobalVars", [] { return Value(std::static_pointer_cast<ValueObject>(globalVarsTable())); });
    // The pointer is looked up when the lambda runs, so the root can be registered before the
    // portal exists: it reads as null until GamePortal::initPortal has set it.
    reg.addRoot("gamePortal", [] { return refOf(G::gamePortal); });
    reg.addRoot("amf", [] { return refOf(G::amf); });
    registerSavesScript();
    // Made once here; the lambda's captured pointer keeps it alive for as long as the root stays
    // registered.
    auto platform = makePlatformTable(app);
    reg.addRoot("platform", [platform] { return Value(std::static_pointer_cast<ValueObject>(platform)); });

    // Developer aids for checking the error boundary from a script: an exception thrown right
    // away by the call, and one thrown later by a timer (and so swallowed by the boundary).
    reg.addFunction("platform.raise", [](const std::vector<Value>& args) -> Value {
        ScriptArgs::count("platform.raise", args, 1, 1);
        // The argument is read before the throw, so a call with a bad argument ends in an argument
        // error and not in the requested exception.
        throw std::runtime_error(ScriptArgs::string("platform.raise", args, 0));
    });
    reg.addFunction("platform.raiseLater", [](const std::vector<Value>& args) -> Value {
        ScriptArgs::count("platform.raiseLater", args, 2, 2);
        // Both arguments are read now, so a mistake in them fails in the script's own call and not
        // later inside the timer.
        const double ms = ScriptArgs::number("platform.raiseLater", args, 0);
        const std::string what = ScriptArgs::string("platform.raiseLater", args, 1);
        // The text is captured by value because args belongs to a call that has ended by the time
        // the timer fires.
        Loop::main().setTimeout(ms, [what] { throw std::runtime_error(what); });
        return Value();
    });
    // Scripted dice for the rules: see Random::queueDraw.
    reg.addFunction("platform.queueDraws", queueDraws);
    reg.addFunction("platform.setFrameRate", [](const std::vector<Value>& args) -> Value {
        ScriptArgs::count("platform.setFrameRate", args, 1, 1);
        // The argument is converted before setFrameRate is entered, so a value that is refused
        // leaves the loop's rate as it was.
        Loop::main().setFrameRate(ScriptArgs::number("platform.setFrameRate", args, 0));
        return Value();
    });
}

}  // namespace gld
