// What scripted play can reach of the knights' records: their constructors, their operations as
// methods, and the face, skill and event-kind ids as roots. Fields are read and written through
// the records' field tables by the script evaluator itself.
#include "game/characters/CharactersScript.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/characters/BattleTypes.h"
#include "game/characters/CharacterObject.h"
#include "game/characters/Eyes.h"
#include "game/characters/HorseObject.h"
#include "game/characters/Mouth.h"
#include "game/characters/SkillNames.h"
#include "platform/script/ScriptArgs.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"
#include "platform/values/StaticTable.h"

namespace gld {

namespace {

using Args = std::vector<Value>;

// The fallback covers an absent argument only. One that is present is handed to ScriptArgs for
// conversion, so a wrong value isn't quietly replaced by the default.
bool boolArgOr(const std::string& fn, const Args& args, std::size_t i, bool fallback) {
    return i < args.size() ? ScriptArgs::boolean(fn, args, i) : fallback;
}
// Follows the same rule as boolArgOr: presence is judged by position, not by content.
std::string stringArgOr(const std::string& fn, const Args& args, std::size_t i, const std::string& fallback) {
    return i < args.size() ? ScriptArgs::string(fn, args, i) : fallback;
}

// Scripts work with Value arrays, so native lists are copied element by element; an empty list
// becomes an empty array.
Value intList(const std::vector<int>& items) {
    Value list = Value::array();
    for (int n : items) list.push(Value(n));
    return list;
}

// One operation of the record: its argument counts and what it does.
struct Operation {
    // Used twice at registration: alone as the method's name, and behind "CharacterObject." as the
    // label for argument errors.
    const char* name;
    // Both counts are inclusive and are checked before run is called, which is why an entry with a
    // minimum of 1 can read its first argument directly. Keep them in step with what the lambda
    // reads.
    std::size_t minArgs;
    std::size_t maxArgs;
    // The second parameter is the full dotted name, passed on to ScriptArgs so that a complaint
    // names the method the script called.
    std::function<Value(CharacterObject&, const std::string& fn, const Args&)> run;
};

const std::vector<Operation>& operations() {
    using C = CharacterObject;
    // The registered methods keep references to these elements, so the vector has to outlive them
    // and must not be resized. Being static and const gives both. Entries whose record method
    // yields nothing return an empty Value.
    static const std::vector<Operation> ops{
        // Lifecycle.
        {"resetVariables", 0, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // A call without the argument passes 0.
             c.resetVariables(ScriptArgs::int32Or(fn, a, 0, 0));
             return Value();
         }},
        {"rejuvinate", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.rejuvinate();
             return Value();
         }},
        {"loadVariables", 1, 1,
         [](C& c, const std::string&, const Args& a) {
             // The argument goes through as a raw Value, so judging its shape is left to
             // loadVariables. Index 0 exists because the minimum count is 1.
             c.loadVariables(a[0]);
             return Value();
         }},
        // Stats, experience, money and skills.
        {"getCurrentStats", 0, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Without an argument this is the ordinary recomputation, which refills health only
             // for an idle record outside a tournament; a script passes true to force the refill.
             c.getCurrentStats(boolArgOr(fn, a, 0, false));
             return Value();
         }},
        {"getPowerupStats", 0, 0,
         [](C& c, const std::string&, const Args&) {
             // Called alone, this adds bonuses to the talents as they stand, since the copy from
             // the bases happens in getCurrentStats. With an item giving +2, strength 5 becomes 7
             // and then 9 on a second call. Bonuses on the four held-back stats only wait in the
             // list.
             c.getPowerupStats();
             return Value();
         }},
        {"changeBonusStat", 3, 3,
         [](C& c, const std::string& fn, const Args& a) {
             // Goes straight to the field without the holding back that applyBonus does, so a
             // bonus on maximum health takes effect at once and lasts until the next
             // getCurrentStats works the value out again.
             c.changeBonusStat(ScriptArgs::string(fn, a, 0), ScriptArgs::number(fn, a, 1),
                               ScriptArgs::boolean(fn, a, 2));
             return Value();
         }},
        {"minMaxStats", 0, 0,
         [](C& c, const std::string&, const Args&) {
             // Only clamps; maxima and chances are not worked out again.
             c.minMaxStats();
             return Value();
         }},
        {"getNextXP", 1, 1,
         [](C& c, const std::string& fn, const Args& a) { return Value(c.getNextXP(ScriptArgs::int32(fn, a, 0))); }},
        {"addXP", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // One call can raise the level, and with it run a full recomputation and refill, so a
             // script should read the fields again afterwards.
             c.addXP(ScriptArgs::int32(fn, a, 0));
             return Value();
         }},
        {"addGold", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // A negative amount is a payment, so this one method serves for both earning and
             // spending. It returns nothing; the purse is read through its field.
             c.addGold(ScriptArgs::int32(fn, a, 0));
             return Value();
         }},
        {"addStars", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // The sign has the same meaning as for gold.
             c.addStars(ScriptArgs::int32(fn, a, 0));
             return Value();
         }},
        {"changeHonour", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Takes a number rather than an integer because the record does its own cutting. The
             // script gets back the whole points asked for, not the resulting honour.
             return Value(c.changeHonour(ScriptArgs::number(fn, a, 0)));
         }},
        {"changeLuck", 1, 1,
         [](C& c, const std::string& fn, const Args& a) { return Value(c.changeLuck(ScriptArgs::int32(fn, a, 0))); }},
        {"changeHunger", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Fractions are accepted and kept, as hunger is not rounded in the record. The result
             // is the word for the new state, so passing 0 asks for the present word.
             return Value(c.changeHunger(ScriptArgs::number(fn, a, 0)));
         }},
        {"changeFatigue", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Scripts pass the plain amount; doubling it for the wizard happens in the record.
             // The result is again a word.
             return Value(c.changeFatigue(ScriptArgs::number(fn, a, 0)));
         }},
        {"changeStamina", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // The result is held between 0 and the maximum, so a script may pass a large amount
             // to fill or empty it.
             c.changeStamina(ScriptArgs::int32(fn, a, 0));
             return Value();
         }},
        {"heal", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Healing stops at the maximum health, and any excess is dropped.
             c.heal(ScriptArgs::int32(fn, a, 0));
             return Value();
         }},
        {"getLevelSkills", 0, 0,
         [](C& c, const std::string&, const Args&) {
             // Replaces the whole list, so a skill that a script pushed by hand is lost unless the
             // level grants it.
             c.getLevelSkills();
             return Value();
         }},
        {"hasSkill", 1, 1,
         [](C& c, const std::string& fn, const Args& a) { return Value(c.hasSkill(ScriptArgs::string(fn, a, 0))); }},
        {"getTitle", 0, 2,
         [](C& c, const std::string& fn, const Args& a) {
             // With no arguments both parts of the title are asked for; a script passes false to
             // leave one out.
             return Value(c.getTitle(boolArgOr(fn, a, 0, true), boolArgOr(fn, a, 1, true)));
         }},
        {"loseRandomTalent", 0, 0, [](C& c, const std::string&, const Args&) { return Value(c.loseRandomTalent()); }},
        {"resetTalents", 0, 0,
         [](C& c, const std::string&, const Args&) {
             // Follow with getCurrentStats if the derived values should reflect the reset talents.
             c.resetTalents();
             return Value();
         }},
        {"addImpactDamage", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Returns the new total, which is at least 1, rather than the amount added.
             return Value(c.addImpactDamage(ScriptArgs::int32(fn, a, 0)));
         }},
        {"addImpactChance", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // Returns the new chance after it has been held to 1 to 99.
             return Value(c.addImpactChance(ScriptArgs::int32(fn, a, 0)));
         }},
        // Generation.
        {"randomizeCharacter", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.randomizeCharacter();
             return Value();
         }},
        {"randomizeTalents", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.randomizeTalents();
             return Value();
         }},
        {"randomizeItems", 0, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // An omitted flag is passed as false.
             c.randomizeItems(boolArgOr(fn, a, 0, false));
             return Value();
         }},
        {"randomizeMiscItems", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.randomizeMiscItems();
             return Value();
         }},
        {"randomizeName", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.randomizeName();
             return Value();
         }},
        {"getBestStat", 0, 0, [](C& c, const std::string&, const Args&) { return Value(c.getBestStat()); }},
        {"randomizeNickname", 0, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.randomizeNickname(boolArgOr(fn, a, 0, false)));
         }},
        // Inventories.
        {"addInvItem", 3, 3,
         [](C& c, const std::string& fn, const Args& a) {
             c.addInvItem(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1), ScriptArgs::int32(fn, a, 2));
             return Value();
         }},
        {"removeInvItem", 2, 3,
         [](C& c, const std::string& fn, const Args& a) {
             // The third argument may be left out and then counts as 1.
             c.removeInvItem(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1),
                             ScriptArgs::int32Or(fn, a, 2, 1));
             return Value();
         }},
        {"hasInvItem", 2, 2,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.hasInvItem(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1)));
         }},
        {"hasEquippedItem", 2, 3,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.hasEquippedItem(ScriptArgs::string(fn, a, 0), ScriptArgs::int32(fn, a, 1),
                                            stringArgOr(fn, a, 2, "")));
         }},
        {"hasEquippedSomething", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.hasEquippedSomething(ScriptArgs::string(fn, a, 0)));
         }},
        {"getAllEquippedItems", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // The record returns native integers, so they are copied into a script array;
             // changing that array doesn't touch the record.
             return intList(c.getAllEquippedItems(ScriptArgs::string(fn, a, 0)));
         }},
        {"getInvInfo", 3, 3,
         [](C& c, const std::string& fn, const Args& a) {
             // The record already answers with a Value, so it is returned without wrapping. The
             // number comes first here, ahead of the two strings.
             return c.getInvInfo(ScriptArgs::int32(fn, a, 0), ScriptArgs::string(fn, a, 1),
                                 ScriptArgs::string(fn, a, 2));
         }},
        {"getMaxEquippedSpace", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.getMaxEquippedSpace(ScriptArgs::string(fn, a, 0)));
         }},
        {"getMaxInventorySpace", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.getMaxInventorySpace(ScriptArgs::string(fn, a, 0)));
         }},
        {"getUsedInventorySpace", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.getUsedInventorySpace(ScriptArgs::string(fn, a, 0)));
         }},
        {"getFreeInventorySpace", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             return Value(c.getFreeInventorySpace(ScriptArgs::string(fn, a, 0)));
         }},
        {"hasEntourage", 0, 0, [](C& c, const std::string&, const Args&) { return Value(c.hasEntourage()); }},
        {"hasInventory", 0, 0, [](C& c, const std::string&, const Args&) { return Value(c.hasInventory()); }},
        // Armour and weapons.
        {"getArmourStats", 1, 1,
         [](C& c, const std::string& fn, const Args& a) {
             // The flag has no default here, unlike the one of repairArmour, so a script must
             // state it.
             return Value(c.getArmourStats(ScriptArgs::boolean(fn, a, 0)));
         }},
        {"repairArmour", 0, 1,
         [](C& c, const std::string& fn, const Args& a) {
             c.repairArmour(boolArgOr(fn, a, 0, false));
             return Value();
         }},
        {"getRepairCost", 0, 0, [](C& c, const std::string&, const Args&) { return Value(c.getRepairCost()); }},
        {"armourDamaged", 3, 4,
         [](C& c, const std::string& fn, const Args& a) {
             // Two strings and an integer are required; the flag after them is true when left out.
             return Value(c.armourDamaged(ScriptArgs::string(fn, a, 0), ScriptArgs::string(fn, a, 1),
                                          ScriptArgs::int32(fn, a, 2), boolArgOr(fn, a, 3, true)));
         }},
        {"takeDamage", 1, 3,
         [](C& c, const std::string& fn, const Args& a) {
             // The two flags have opposite defaults: takeDamage(10) runs as takeDamage(10, false,
             // true). To set the last one, a script must also give the middle one.
             return Value(
                 c.takeDamage(ScriptArgs::int32(fn, a, 0), boolArgOr(fn, a, 1, false), boolArgOr(fn, a, 2, true)));
         }},
        {"checkHasWeapon", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.checkHasWeapon();
             return Value();
         }},
        {"getWeaponStats", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.getWeaponStats();
             return Value();
         }},
        {"switchToBackupWeapon", 0, 0,
         [](C& c, const std::string&, const Args&) {
             c.switchToBackupWeapon();
             return Value();
         }},
    };
    return ops;
}

// Turns the script's receiver into a native record. Anything that isn't a reference, or refers to
// an object of another class, ends in the same error, which takes the expected class name from T's
// field table. The returned shared pointer keeps the record alive for as long as the caller holds
// it.
template <class T>
std::shared_ptr<T> selfAs(const Value& self, const std::string& fn) {
    auto record = self.isRef() ? std::dynamic_pointer_cast<T>(self.ref()) : nullptr;
    if (!record) throw ScriptArgumentError(fn + ": called on something that is not a " + T::fieldTable().className());
    return record;
}

// Wraps a list of ids as constants of a named table. The values may be of whatever type Value can
// hold, so one helper serves all the id sets.
std::shared_ptr<StaticTable> idsTable(const char* name, const std::vector<std::pair<std::string, Value>>& ids) {
    auto table = std::make_shared<StaticTable>(name);
    for (const auto& [id, value] : ids) table->constant(id, value);
    return table;
}

// The root takes its name from the table itself, so the two can't drift apart. The lambda owns a
// share of the table, which keeps it alive, and each lookup returns that same object.
void addIdRoot(ScriptRegistry& reg, const std::shared_ptr<StaticTable>& table) {
    reg.addRoot(table->className(), [table] { return Value(std::static_pointer_cast<ValueObject>(table)); });
}

}  // namespace

// A missing record becomes the script's null instead of a reference to nothing, so scripts can
// test for it.
Value characterValue(const std::shared_ptr<CharacterObject>& record) {
    if (!record) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(record));
}

// Fills the shared registry with two constructors, the methods, the id roots and two free
// functions. The record's methods all come from the operations table, so a new one is added there
// and needs no change here.
void registerCharactersScript() {
    ScriptRegistry& reg = ScriptRegistry::instance();

    reg.addConstructor("CharacterObject", [](const Args& a) -> Value {
        const std::string fn = "CharacterObject";
        // Checked first, so surplus arguments are refused before anything is created.
        ScriptArgs::count(fn, a, 0, 4);
        // With no arguments the result is a player's record with an empty name, number 1 and no
        // randomizing.
        const bool player = boolArgOr(fn, a, 0, true);
        const std::string name = stringArgOr(fn, a, 1, "");
        // Read as a 64-bit integer so the range can be tested before narrowing. Cast directly, -1
        // would turn into 4294967295 and pass as a valid number.
        const std::int64_t num = a.size() > 2 ? ScriptArgs::integer(fn, a, 2) : 1;
        if (num < 0 || num > UINT32_MAX)
            throw ScriptArgumentError(fn + " argument 3: " + std::to_string(num) + " is out of range");
        const bool randomize = boolArgOr(fn, a, 3, false);
        return characterValue(CharacterObject::create(player, name, static_cast<std::uint32_t>(num), randomize));
    });
    reg.addConstructor("HorseObject", [](const Args& a) -> Value {
        // A horse takes no arguments, so even one is refused.
        ScriptArgs::count("HorseObject", a, 0, 0);
        return Value(std::static_pointer_cast<ValueObject>(HorseObject::create()));
    });

    // Each pass registers one method. The closure refers to the table's element but copies the
    // name, because fn is a local that ends with the pass.
    for (const Operation& op : operations()) {
        const std::string fn = std::string("CharacterObject.") + op.name;
        reg.addMethod("CharacterObject", op.name, [&op, fn](const Value& self, const Args& a) {
            // The count is tested before the receiver, so a call wrong in both ways is reported
            // for its arguments.
            ScriptArgs::count(fn, a, op.minArgs, op.maxArgs);
            const auto record = selfAs<CharacterObject>(self, fn);  // held for the whole call
            return op.run(*record, fn, a);
        });
    }
    // The horse has a single method, so it is registered by hand with the same checks as the
    // record's.
    reg.addMethod("HorseObject", "randomizeHorse", [](const Value& self, const Args& a) {
        const std::string fn = "HorseObject.randomizeHorse";
        ScriptArgs::count(fn, a, 0, 0);
        // The temporary shared pointer lasts until the end of the statement, so the horse stays
        // alive while it is being changed.
        selfAs<HorseObject>(self, fn)->randomizeHorse();
        return Value();
    });

    // Each name is listed by hand, so a new constant stays invisible to scripts until it is added
    // here. The same holds for the three tables below.
    addIdRoot(reg, idsTable("Eyes", {{"NORMAL", Eyes::NORMAL},
                                     {"ANGRY", Eyes::ANGRY},
                                     {"BLINK", Eyes::BLINK},
                                     {"DOWN", Eyes::DOWN},
                                     {"HAPPY", Eyes::HAPPY},
                                     {"SCARED", Eyes::SCARED},
                                     {"LEFT", Eyes::LEFT},
                                     {"PAIN", Eyes::PAIN},
                                     {"RIGHT", Eyes::RIGHT},
                                     {"SAD", Eyes::SAD},
                                     {"LARGE", Eyes::LARGE},
                                     {"UP", Eyes::UP},
                                     {"SUSPICIOUS", Eyes::SUSPICIOUS}}));
    addIdRoot(reg, idsTable("Mouth", {{"NORMAL", Mouth::NORMAL},
                                      {"ANGRY", Mouth::ANGRY},
                                      {"PAIN", Mouth::PAIN},
                                      {"HAPPY", Mouth::HAPPY},
                                      {"BIG_SMILE", Mouth::BIG_SMILE},
                                      {"TONGUE_POKE", Mouth::TONGUE_POKE},
                                      {"FROWN", Mouth::FROWN},
                                      {"OPEN", Mouth::OPEN},
                                      {"SMIRK", Mouth::SMIRK},
                                      {"CLENCH_TEETH", Mouth::CLENCH_TEETH},
                                      {"BLOW_KISS", Mouth::BLOW_KISS},
                                      {"YELL", Mouth::YELL},
                                      {"GRIMACE", Mouth::GRIMACE},
                                      {"RASPBERRY_A", Mouth::RASPBERRY_A},
                                      {"RASPBERRY_B", Mouth::RASPBERRY_B}}));
    // These are the values to pass to hasSkill, which compares the text exactly.
    addIdRoot(reg, idsTable("SkillNames", {{"ZEAL", SkillNames::ZEAL},
                                           {"GRAPPLE", SkillNames::GRAPPLE},
                                           {"PUSH_LUCK", SkillNames::PUSH_LUCK},
                                           {"SWITCH_WEAPON", SkillNames::SWITCH_WEAPON},
                                           {"SMITE", SkillNames::SMITE},
                                           {"TAUNT", SkillNames::TAUNT},
                                           {"POINT_BLANK", SkillNames::POINT_BLANK},
                                           {"CLEAVE", SkillNames::CLEAVE},
                                           {"RAINMAKER", SkillNames::RAINMAKER},
                                           {"DIRE_FART", SkillNames::DIRE_FART}}));
    addIdRoot(reg, idsTable("BattleTypes", {{"NONE", BattleTypes::NONE},
                                            {"COMBAT", BattleTypes::COMBAT},
                                            {"ARCHERY", BattleTypes::ARCHERY},
                                            {"JOUSTING", BattleTypes::JOUSTING}}));
    // Registered as a free function under a dotted name, since the Eyes root holds only constants.
    // It needs no receiver and takes no arguments.
    reg.addFunction("Eyes.getRandomEye", [](const Args& a) -> Value {
        ScriptArgs::count("Eyes.getRandomEye", a, 0, 0);
        return Value(Eyes::getRandomEye());
    });
    // Follows the same pattern as the eye function: the dotted name stands beside the Mouth root,
    // not inside its table.
    reg.addFunction("Mouth.getRandomMouth", [](const Args& a) -> Value {
        ScriptArgs::count("Mouth.getRandomMouth", a, 0, 0);
        return Value(Mouth::getRandomMouth());
    });
}

}  // namespace gld
