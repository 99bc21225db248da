// What scripted play can reach of the clock, the legends, the achievements, the arenas and the
// tips: their operations under their own names (tomeOfTime.addHours, tomeOfZuvuzes.getTournament,
// Arenas.useGloom) and their state and tables as roots read by path (tomeOfTime.currentHour,
// Achievements.ANVIL[1], Arenas.arenaNamesArray[3]). The clock's fields can also be set.
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tomes/Achievements.h"
#include "game/tomes/Arenas.h"
#include "game/tomes/ProTips.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using Args = std::vector<Value>;

// Each item is copied into a new text and each call makes a new list, so whatever a script does to
// the list it gets leaves the game's own table as it was.
template <class List>
Value listOf(const List& items) {
    Value list = Value::array();
    for (const auto& x : items) list.push(Value(std::string(x)));
    return list;
}

// The clock's state, read and written by field name.
class TomeOfTimeFields : public ValueObject {
public:
    std::string className() const override { return "tomeOfTime"; }

    // Names come in three groups: the two tables of settable fields, then a hand-written list of
    // those that can only be read. A row added to a table shows up here by itself; a new read-only
    // field needs its name in this list and a matching branch in getField.
    std::vector<std::string> fieldNames() const override {
        std::vector<std::string> names;
        for (const auto& f : intFields()) names.push_back(f.name);
        for (const auto& f : boolFields()) names.push_back(f.name);
        for (const char* n :
             {"newDayHour", "timesOfDay", "monthsArray", "daysArray", "snowEmitter", "horsesForSaleTodayCount"})
            names.emplace_back(n);
        return names;
    }

    // Values are taken from the clock's statics at the moment of the call, so one object kept for
    // a long time still shows the present hour. An unknown name gives nullopt, which differs from
    // a null Value: null means the field exists but is empty at the moment.
    std::optional<Value> getField(std::string_view name) const override {
        for (const auto& f : intFields())
            if (name == f.name) return Value(*f.field);
        for (const auto& f : boolFields())
            if (name == f.name) return Value(*f.field);
        if (name == "newDayHour") return Value(tomeOfTime::newDayHour);
        if (name == "timesOfDay") return listOf(tomeOfTime::timesOfDay);
        if (name == "monthsArray") return listOf(tomeOfTime::monthsArray);
        if (name == "daysArray") return listOf(tomeOfTime::daysArray);
        // Scripts get the number of horses for sale and not the list itself. The unsigned size is
        // cast to a signed 64-bit number before it is wrapped.
        if (name == "horsesForSaleTodayCount")
            return Value(static_cast<std::int64_t>(tomeOfTime::horsesForSaleToday.size()));
        if (name == "snowEmitter") {
            // With no snow emitter the field still exists and reads as null; leaving this out
            // would dereference an empty pointer below.
            if (!tomeOfTime::snowEmitter) return Value::null();
            const auto& e = *tomeOfTime::snowEmitter;
            // A new object holding copies of the emitter's numbers. Setting a member on it does
            // not reach the emitter.
            Value v = Value::object();
            v.set("pFrame", Value(e.pFrame));
            v.set("x", Value(e.x));
            v.set("y", Value(e.y));
            v.set("particleType", Value(e.particleType));
            v.set("maxNumParticles", Value(e.maxNumParticles));
            v.set("speed", Value(e.speed));
            v.set("speedVariance", Value(e.speedVariance));
            v.set("emitAngle", Value(e.emitAngle));
            return v;
        }
        return std::nullopt;
    }

    // Writes straight into the clock's statics, and only for names in the two tables. False means
    // nothing was changed: the value was of the wrong kind, the name is unknown, or the field is
    // one that getField knows but that is read-only, such as newDayHour or daysArray.
    bool setField(std::string_view name, const Value& v) override {
        for (const auto& f : intFields()) {
            if (name != f.name) continue;
            // The kind is tested before the conversion, so a text or a null never overwrites the
            // hour, day, weather or food special with some converted number.
            if (!v.isNumber()) return false;
            *f.field = static_cast<int>(v.toInt());
            return true;
        }
        for (const auto& f : boolFields()) {
            if (name != f.name) continue;
            // A bool field takes a bool and nothing else; no other kind of value is converted to
            // true or false.
            if (!v.isBool()) return false;
            *f.field = v.asBool();
            return true;
        }
        return false;
    }

private:
    // Ties a script name to the address of the static it stands for. Both pointers stay good for
    // the whole run, since the names are literals and the fields are statics, so rows can be
    // copied freely.
    template <class T>
    struct Field {
        const char* name;
        T* field;
    };
    // Shared by fieldNames, getField and setField, so one row here makes an int listed, readable
    // and settable together. The array size has to equal the number of rows: with a spare row the
    // loops would compare against a null name. Leave out a field that scripts must not write.
    static std::array<Field<int>, 4> intFields() {
        return {{{"currentHour", &tomeOfTime::currentHour},
                 {"currentDay", &tomeOfTime::currentDay},
                 {"currentWeather", &tomeOfTime::currentWeather},
                 {"foodSpecial", &tomeOfTime::foodSpecial}}};
    }
    // Kept apart from the ints because the pointer type differs and setField accepts another kind
    // of value. The same rule on the array size holds.
    static std::array<Field<bool>, 2> boolFields() {
        return {{{"dayBegun", &tomeOfTime::dayBegun}, {"clockStarted", &tomeOfTime::clockStarted}}};
    }
};

// Builds a snapshot on every call. Unlike the clock's object it has no way back: a script that
// sets a member changes its own copy, and the factor and the legends stay as they are.
Value zuvuzesRoot() {
    Value root = Value::object();
    root.set("difficultyModifier", Value(tomeOfZuvuzes::difficultyModifier));
    root.set("totalTournaments", Value(tomeOfZuvuzes::totalTournaments));
    root.set("tournamentZuvuzesCount", Value(static_cast<std::int64_t>(tomeOfZuvuzes::tournamentZuvuzes.size())));
    Value legends = Value::array();
    // The list follows the table, so index 0 is legend 1 and index 14 is legend 15. Legend 16 has
    // no row, because its looks and stats are taken from the player's knight when it is filled.
    for (const auto& l : tomeOfZuvuzes::legends) {
        Value r = Value::object();
        r.set("characterLevel", Value(l.characterLevel));
        r.set("currentHonour", Value(l.currentHonour));
        r.set("hair", Value(l.hair));
        r.set("facehair", Value(l.facehair));
        r.set("features", Value(l.features));
        r.set("hairColor", Value(l.hairColor));
        r.set("faceHairColor", Value(l.faceHairColor));
        r.set("skinColor", Value(l.skinColor));
        r.set("baseStrength", Value(l.baseStrength));
        r.set("baseVitality", Value(l.baseVitality));
        r.set("baseAgility", Value(l.baseAgility));
        r.set("baseWits", Value(l.baseWits));
        legends.push(r);
    }
    root.set("legends", legends);
    return root;
}

Value achievementsRoot() {
    Value root = Value::object();
    // Each achievement is stored under the name it reports itself, so a new one becomes reachable
    // with no change here.
    for (const auto& e : Achievements::all()) root.set(e.name(), e.toValue());
    root.set("totalEntries", Value(static_cast<std::int64_t>(Achievements::totalEntries)));
    return root;
}

Value arenasRoot() {
    Value root = Value::object();
    // Constants carry no names at run time, so each is paired with its name by hand. An arena
    // added to Arenas stays unseen by scripts until it has a row here; its number follows the
    // constant.
    const std::pair<const char*, int> ids[] = {
        {"GREAT_OAK_HILL", Arenas::GREAT_OAK_HILL},         {"THE_RAMPARTS", Arenas::THE_RAMPARTS},
        {"DARK_DUNGEONS", Arenas::DARK_DUNGEONS},           {"DRUID_ISLAND", Arenas::DRUID_ISLAND},
        {"THE_GRAVEYARD", Arenas::THE_GRAVEYARD},           {"DEVILS_PASS", Arenas::DEVILS_PASS},
        {"FATHOMLESS_CAVERNS", Arenas::FATHOMLESS_CAVERNS}, {"THE_BEANSTALKS", Arenas::THE_BEANSTALKS},
    };
    for (const auto& [name, id] : ids) root.set(name, Value(id));
    root.set("arenaNamesArray", listOf(Arenas::arenaNamesArray));
    return root;
}

Value proTipsRoot() {
    using P = ProTips;
    // The same hand-kept pairing as for the arenas: a new tip needs a row before a script can ask
    // for it by name. The loop below copies the rows into a new object on each call.
    const std::pair<const char*, int> ids[] = {
        {"REPEATABLE", P::REPEATABLE},
        {"INTRO_WARNING", P::INTRO_WARNING},
        {"NEED_A_WEAPON", P::NEED_A_WEAPON},
        {"CLICK_TO_MOVE_FORWARD", P::CLICK_TO_MOVE_FORWARD},
        {"CLICK_TO_ATTACK", P::CLICK_TO_ATTACK},
        {"MORE_ABOUT_BATTLE", P::MORE_ABOUT_BATTLE},
        {"TRY_A_BATTLE", P::TRY_A_BATTLE},
        {"YOU_ARE_HUNGRY", P::YOU_ARE_HUNGRY},
        {"YOU_ARE_TIRED", P::YOU_ARE_TIRED},
        {"ENTER_TOURNAMENT", P::ENTER_TOURNAMENT},
        {"BUY_A_HORSE", P::BUY_A_HORSE},
        {"ABOUT_MOVING_ENTOURAGE", P::ABOUT_MOVING_ENTOURAGE},
        {"ABOUT_EQUIPMENT_SCREEN", P::ABOUT_EQUIPMENT_SCREEN},
        {"ABOUT_BATTLE_INV_SCREEN", P::ABOUT_BATTLE_INV_SCREEN},
        {"ABOUT_ARCHERY", P::ABOUT_ARCHERY},
        {"ABOUT_JOUSTING", P::ABOUT_JOUSTING},
        {"ABOUT_REPAIR_ARMOUR", P::ABOUT_REPAIR_ARMOUR},
        {"ABOUT_STAMINA", P::ABOUT_STAMINA},
        {"WON_PART_1", P::WON_PART_1},
        {"ABOUT_JOUSTING_2", P::ABOUT_JOUSTING_2},
        {"START_DUELING", P::START_DUELING},
        {"KEEP_DUELING", P::KEEP_DUELING},
        {"NEARLY_THERE_DUELING", P::NEARLY_THERE_DUELING},
    };
    Value root = Value::object();
    for (const auto& [name, id] : ids) root.set(name, Value(id));
    return root;
}

// A call that takes no arguments and gives nothing back.
ScriptRegistry::Function action(const char* fn, void (*op)()) {
    // The name is captured as a bare pointer and read at every later call, so it must outlive the
    // registry's entry. The string literals passed below do.
    return [fn, op](const Args& a) {
        // Lower and upper bound are both 0, so the call takes no arguments at all; the check
        // stands before the operation so that it is made before the game changes.
        ScriptArgs::count(fn, a, 0, 0);
        op();
        return Value();
    };
}

}  // namespace

// Enters everything into the one shared registry. Operation names are written twice, once as the
// key scripts call and once for the argument checks, and the two must be kept the same or a
// message would name another call.
void registerTomeOfTimeScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();
    const auto clock = std::make_shared<TomeOfTimeFields>();
    // The lambda holds a share of the one clock object, which keeps it alive as long as the root
    // is registered. Every read hands out that same object, so setting a field through it reaches
    // the clock. The cast to the base pointer selects the object form of Value.
    reg.addRoot("tomeOfTime", [clock] { return Value(std::static_pointer_cast<ValueObject>(clock)); });
    // These four roots are plain builder functions: each call gives a new snapshot, with nothing
    // written back.
    reg.addRoot("tomeOfZuvuzes", zuvuzesRoot);
    reg.addRoot("Achievements", achievementsRoot);
    reg.addRoot("Arenas", arenasRoot);
    reg.addRoot("ProTips", proTipsRoot);

    reg.addFunction("tomeOfTime.setupTome", action("tomeOfTime.setupTome", tomeOfTime::setupTome));
    reg.addFunction("tomeOfTime.initClock", action("tomeOfTime.initClock", tomeOfTime::initClock));
    reg.addFunction("tomeOfTime.killClock", action("tomeOfTime.killClock", tomeOfTime::killClock));
    reg.addFunction("tomeOfTime.setupDay", action("tomeOfTime.setupDay", tomeOfTime::setupDay));
    reg.addFunction("tomeOfTime.setupHorses", action("tomeOfTime.setupHorses", tomeOfTime::setupHorses));
    reg.addFunction("tomeOfTime.stopWeather", action("tomeOfTime.stopWeather", tomeOfTime::stopWeather));
    reg.addFunction("tomeOfTime.addHours", [](const Args& a) {
        ScriptArgs::count("tomeOfTime.addHours", a, 1, 1);
        tomeOfTime::addHours(ScriptArgs::int32("tomeOfTime.addHours", a, 0));
        return Value();
    });
    reg.addFunction("tomeOfTime.addDays", [](const Args& a) {
        ScriptArgs::count("tomeOfTime.addDays", a, 1, 1);
        tomeOfTime::addDays(ScriptArgs::int32("tomeOfTime.addDays", a, 0));
        return Value();
    });
    reg.addFunction("tomeOfTime.changeWeather", [](const Args& a) {
        // The one optional argument among these calls: none is the same as passing 0.
        ScriptArgs::count("tomeOfTime.changeWeather", a, 0, 1);
        tomeOfTime::changeWeather(a.empty() ? 0 : ScriptArgs::int32("tomeOfTime.changeWeather", a, 0));
        return Value();
    });
    reg.addFunction("tomeOfTime.showWeather", [](const Args& a) {
        ScriptArgs::count("tomeOfTime.showWeather", a, 1, 1);
        tomeOfTime::showWeather(ScriptArgs::boolean("tomeOfTime.showWeather", a, 0));
        return Value();
    });
    reg.addFunction("tomeOfTime.getSaveDateString", [](const Args& a) {
        ScriptArgs::count("tomeOfTime.getSaveDateString", a, 0, 0);
        return Value(tomeOfTime::getSaveDateString());
    });
    reg.addFunction("tomeOfTime.timeOfDayName", [](const Args& a) {
        ScriptArgs::count("tomeOfTime.timeOfDayName", a, 1, 1);
        return Value(tomeOfTime::timeOfDayName(ScriptArgs::int32("tomeOfTime.timeOfDayName", a, 0)));
    });

    reg.addFunction("tomeOfZuvuzes.setupTome", action("tomeOfZuvuzes.setupTome", tomeOfZuvuzes::setupTome));
    reg.addFunction("tomeOfZuvuzes.getTournament", [](const Args& a) {
        ScriptArgs::count("tomeOfZuvuzes.getTournament", a, 1, 1);
        // The record is already a Value and goes back unwrapped. Numbers outside 1 to 16 are not
        // refused but read as the nearest: 20 gives the record of tournament 16, with prize 160
        // and cost 80.
        return tomeOfZuvuzes::getTournament(ScriptArgs::int32("tomeOfZuvuzes.getTournament", a, 0));
    });
    reg.addFunction("tomeOfZuvuzes.getZuvuze", [](const Args& a) {
        constexpr const char* fn = "tomeOfZuvuzes.getZuvuze";
        ScriptArgs::count(fn, a, 2, 2);
        const int k = ScriptArgs::int32(fn, a, 0);
        // A script hands any value: only a knight's record can become a legend.
        auto* record = a[1].isRef() ? dynamic_cast<KnightRecord*>(a[1].ref().get()) : nullptr;
        // Reached both when the argument is no reference and when it refers to some other kind of
        // object, since the cast then gives null. Throwing here keeps fillZuvuze from ever getting
        // a missing record.
        if (!record) throw ScriptArgumentError(std::string(fn) + " argument 2: wanted a character record");
        tomeOfZuvuzes::fillZuvuze(k, *record);
        // The record was filled in place, so the result and the object the script passed in are
        // one and the same.
        return a[1];
    });

    reg.addFunction("Arenas.useGloom", [](const Args& a) {
        ScriptArgs::count("Arenas.useGloom", a, 1, 1);
        return Value(Arenas::useGloom(ScriptArgs::int32("Arenas.useGloom", a, 0)));
    });
    reg.addFunction("Arenas.getArenaDescription", [](const Args& a) {
        ScriptArgs::count("Arenas.getArenaDescription", a, 1, 1);
        return Value(Arenas::getArenaDescription(ScriptArgs::int32("Arenas.getArenaDescription", a, 0)));
    });
}

}  // namespace gld
