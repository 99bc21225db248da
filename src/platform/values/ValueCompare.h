#pragma once
#include "platform/values/Value.h"

namespace gld {

// The game's loose equality (==): null equals undefined; a number equals the same number and its
// decimal text; a Boolean compares as 0 or 1; a list, object or class instance compared with a
// number or a text compares by its text form; two lists or objects are equal only when they are
// the same one. NaN equals nothing.
bool looseEquals(const Value& a, const Value& b);

// The game's strict equality (===): same kind of value (Int and Double are both numbers) and
// same value, lists and objects by identity. NaN equals nothing.
bool strictEquals(const Value& a, const Value& b);

// Structural equality of two value graphs: the same kinds (Int and Double distinct), the same
// scalars (NaN equal to NaN, -0 distinct from 0), the same members in the same order and the same
// class names, byte arrays by content, class instances by identity. Used to check round trips.
bool deepEquals(const Value& a, const Value& b);

}  // namespace gld
