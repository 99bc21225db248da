#pragma once
#include <optional>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

// A knight's record as the tomes reach it: the fields their rules name (read and written by the
// record's stored names) and the few rules of the record itself that the clock and the legends
// ask for. CharacterObject implements it; the tomes never see the record's class.
class KnightRecord {
public:
    virtual ~KnightRecord() = default;

    // A field by its stored name; nothing for a name the record lacks.
    virtual std::optional<Value> readField(std::string_view name) const = 0;
    // Stores into a field by the field's store rule; false when there is no such field or the
    // value does not fit it.
    virtual bool writeField(std::string_view name, const Value& value) = 0;

    // The clock's charges for the hours that pass (negative amounts tire and starve).
    virtual void chargeHunger(double amount) = 0;
    virtual void chargeFatigue(double amount) = 0;
    // A legend's kit, and the recomputation of every derived value after his looks and stats.
    virtual void randomizeItems(bool doMax) = 0;
    virtual void getCurrentStats(bool init) = 0;
};

}  // namespace gld
