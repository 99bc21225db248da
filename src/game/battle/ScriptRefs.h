#pragma once
#include <memory>

#include "game/characters/CharacterObject.h"
#include "platform/values/Value.h"

namespace gld {

// A knight's record as the duel's screens and panels hand it to scripts in their fields: null when
// there is none.
inline Value recordRef(const std::shared_ptr<CharacterObject>& record) {
    if (!record) return Value::null();
    return Value(std::static_pointer_cast<ValueObject>(record));
}

}  // namespace gld
