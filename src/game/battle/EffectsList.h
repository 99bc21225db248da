#pragma once
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

class CharacterObject;

// A fighter's live effects: the rows of its record's `effectsArray`, [item number, stat id, turns
// left, amount, item name, amount is a percentage, effect is a plain mark]. Only the fighters write
// the list during a duel, through these operations. A list that is missing or not a list is started
// afresh, and a row that is not a list or whose turns left are no number counts as spent; both are
// traced and never stop the duel.
class EffectsList {
public:
    EffectsList() = delete;

    // Buff numbers of the catalogue's kind "buff" that the fighter writes.
    static constexpr int SMITE_BUFF = 2;
    static constexpr int ENRAGE_BUFF = 3;
    static constexpr int TERRIFY_BUFF = 4;
    static constexpr int LUCKY_BUFF = 5;

    // The record's list, made a list first when it is not one.
    static Value& rows(CharacterObject& record);
    static void empty(CharacterObject& record);

    // An item or buff record of the catalogue: extends the row of the same item (number and name)
    // by its duration, removing the row at 0 turns or fewer, or appends a new row; then the record
    // recomputes its stats, which is how a stat row changes its values.
    static void processEffect(CharacterObject& record, const Value& item);
    // The turns left of the first row of that stat id; 0 when there is none.
    static int getEffectDuration(const CharacterObject& record, std::string_view stat);
    static bool has(const CharacterObject& record, std::string_view stat) {
        return getEffectDuration(record, stat) > 0;
    }
    // Removes the first row whose item number and name are those of the catalogue record for
    // (kind, number).
    static void clearEffect(CharacterObject& record, int number, std::string_view kind);
    // At the end of each of the fighter's own turns: every row with an item number loses one turn
    // and rows at 0 or fewer go, each row counted once.
    static void doEffectsCountDown(CharacterObject& record);
    // The Smite charge (buff 2) goes.
    static void removeSmite(CharacterObject& record) { clearEffect(record, SMITE_BUFF, "buff"); }

    // The turns left that a row holds (0 for a damaged row).
    static int turnsOf(const Value& row);
};

}  // namespace gld
