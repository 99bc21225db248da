/*
 * Keeps a fighter's timed effects as plain rows inside the record's own `effectsArray`, so nothing
 * is stored here between calls. Adding and counting down go through `rows`, which repairs the list
 * first, while the duration lookup and the removal leave a missing list alone. Rows are matched by
 * item number and name together, but durations are looked up by stat id. Just `processEffect`
 * recomputes the stats; after the other operations that is left to the caller.
 */
#include "game/battle/EffectsList.h"

#include <cmath>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/tomes/tomeOfKnowledge.h"
#include "platform/base/Trace.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

// Row positions.
constexpr std::size_t kNum = 0, kStat = 1, kTurns = 2, kAmount = 3, kName = 4, kPercent = 5, kMark = 6;

// Number 0 never matches, so an item numbered 0 is appended anew by each `processEffect` and
// cannot be removed through `clearEffect`.
bool sameItem(const Value& row, int num, const std::string& name) {
    return row.isArray() && num != 0 && row.at(kNum).toNumber() == num && row.at(kName).isString() &&
           row.at(kName).asString() == name;
}

}  // namespace

Value& EffectsList::rows(CharacterObject& record) {
    if (!record.effectsArray.isArray()) {
        if (!record.effectsArray.isNullish())
            Trace::line("EffectsList: " + record.characterName + "'s effects are no list (" +
                        record.effectsArray.toString() + "); started afresh");
        record.effectsArray = Value::array();
    }
    return record.effectsArray;
}

void EffectsList::empty(CharacterObject& record) { record.effectsArray = Value::array(); }

int EffectsList::turnsOf(const Value& row) {
    if (!row.isArray()) return 0;
    const double t = row.at(kTurns).toNumber();
    // The finite check comes before the conversion, so a NaN or infinite count reads as 0 turns.
    return std::isfinite(t) ? toInt32(t) : 0;
}

void EffectsList::processEffect(CharacterObject& record, const Value& item) {
    ArrayData& list = *rows(record).arrayData();
    const int num = toInt32(item.get("itemNum").toNumber());
    const std::string name = item.get("itemName").toString();
    const double duration = item.get("effectDuration").toNumber();
    bool found = false;
    for (std::size_t i = 0; i < list.dense.size(); ++i) {
        Value& row = list.dense[i];
        if (!sameItem(row, num, name)) continue;
        found = true;
        // Durations add up: 3 turns left plus 2 gives 5. A negative duration shortens the row, so
        // 2 plus -2 gives 0 and the row is erased below.
        const double turns = turnsOf(row) + (std::isfinite(duration) ? duration : 0);
        row.setAt(kTurns, Value(toInt32(turns)));
        // The amount and both flags are replaced, not summed, and the row keeps its old stat id.
        row.setAt(kAmount, item.get("effectAmount"));
        row.setAt(kPercent, Value(item.get("effectIsPercentage").toBool()));
        row.setAt(kMark, Value(item.get("effectIsBoolean").toBool()));
        // `row` refers into the vector and dangles after this erase, so the loop must end here.
        if (turns <= 0) list.dense.erase(list.dense.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (!found) {
        list.dense.push_back(Value::array(
            {Value(num), item.get("effectsStat"), item.get("effectDuration"), item.get("effectAmount"), Value(name),
             Value(item.get("effectIsPercentage").toBool()), Value(item.get("effectIsBoolean").toBool())}));
    }
    record.getCurrentStats(false);
}

int EffectsList::getEffectDuration(const CharacterObject& record, std::string_view stat) {
    const ArrayData* list = record.effectsArray.arrayData();
    if (!list) return 0;
    for (const Value& row : list->dense) {
        if (!row.isArray()) continue;
        const Value id = row.at(kStat);
        // The first row with the stat decides, even when its turns read as 0; later rows of the
        // same stat are not added.
        if (id.isString() && id.asString() == stat) return turnsOf(row);
    }
    return 0;
}

void EffectsList::clearEffect(CharacterObject& record, int number, std::string_view kind) {
    ArrayData* list = record.effectsArray.arrayData();
    if (!list) return;
    const std::string name = tomeOfKnowledge::getItemInfo(kind, number).get("itemName").toString();
    for (std::size_t i = 0; i < list->dense.size(); ++i) {
        if (!sameItem(list->dense[i], number, name)) continue;
        list->dense.erase(list->dense.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void EffectsList::doEffectsCountDown(CharacterObject& record) {
    ArrayData& list = *rows(record).arrayData();
    // Survivors go into a second list, so dropping a row cannot make the loop skip the one after
    // it.
    std::vector<Value> kept;
    kept.reserve(list.dense.size());
    for (Value& row : list.dense) {
        if (!row.isArray()) {
            Trace::line("EffectsList: a damaged row of " + record.characterName + "'s effects (" + row.toString() +
                        ") is dropped");
            continue;
        }
        // A row numbered 0 is kept without losing a turn, so it lasts until the list is emptied.
        if (row.at(kNum).toBool()) {
            const double t = row.at(kTurns).toNumber();
            if (!std::isfinite(t))
                Trace::line("EffectsList: a row of " + record.characterName + "'s effects has no turns left (" +
                            row.toString() + "); it ends");
            // A row with 2 turns stays with 1, and a row with 1 goes. A count that is no number
            // reads as 0, gives -1 and goes too.
            const int left = turnsOf(row) - 1;
            if (left <= 0) continue;
            row.setAt(kTurns, Value(left));
        }
        kept.push_back(row);
    }
    list.dense = std::move(kept);
}

}  // namespace gld
