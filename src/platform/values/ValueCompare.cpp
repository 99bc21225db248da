/*
 * Answers three different questions of equality between two values. Strict equality compares
 * without converting, apart from treating both number kinds as one. Loose equality converts one
 * side at a time and calls itself again until the kinds meet, then hands over to the strict form.
 * Deep equality walks both graphs side by side, remembering the pairs it has met so that cycles
 * end.
 */
#include "platform/values/ValueCompare.h"

#include <cmath>
#include <set>
#include <utility>

namespace gld {
namespace {

bool isObjectLike(const Value& v) { return v.isArray() || v.isObject() || v.isBytes() || v.isRef(); }

// The address of the storage that copies of a value share; null for scalars and text.
const void* identity(const Value& v) {
    if (v.arrayData()) return v.arrayData();
    if (v.objectData()) return v.objectData();
    if (v.bytesData()) return v.bytesData();
    if (v.isRef()) return v.ref().get();
    return nullptr;
}

bool sameDouble(double a, double b) {
    // NaN is settled first because == would call two NaNs different. The sign bit is compared as
    // well because == takes 0.0 and -0.0 as equal.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

class Deep {
public:
    bool eq(const Value& a, const Value& b, int depth) {
        if (a.kind() != b.kind()) return false;
        // Bounds the recursion: values more than 1000 levels down count as different, unless a
        // shared list or object above them was already settled by address.
        if (depth > 1000) return false;
        switch (a.kind()) {
            case Value::Kind::Undefined:
            case Value::Kind::Null: return true;
            case Value::Kind::Bool: return a.asBool() == b.asBool();
            case Value::Kind::Int: return a.asInt() == b.asInt();
            case Value::Kind::Double: return sameDouble(a.asDouble(), b.asDouble());
            case Value::Kind::String: return a.asString() == b.asString();
            case Value::Kind::Bytes: return *a.bytesData() == *b.bytesData();
            case Value::Kind::Ref: return a.ref() == b.ref();
            case Value::Kind::Array: {
                const ArrayData* x = a.arrayData();
                const ArrayData* y = b.arrayData();
                // Pairs stay in seen_ after they are done. That is sound because any difference
                // ends the whole comparison, so a pair met again is either still open or was found
                // equal.
                if (x == y || !seen_.insert({x, y}).second) return true;
                // Equal sizes are also what keeps the loops below, which run to the size of x,
                // within the bounds of y.
                if (x->dense.size() != y->dense.size() || x->assoc.size() != y->assoc.size()) return false;
                for (std::size_t i = 0; i < x->dense.size(); ++i)
                    if (!eq(x->dense[i], y->dense[i], depth + 1)) return false;
                for (std::size_t i = 0; i < x->assoc.size(); ++i)
                    if (x->assoc[i].first != y->assoc[i].first ||
                        !eq(x->assoc[i].second, y->assoc[i].second, depth + 1))
                        return false;
                return true;
            }
            case Value::Kind::Object: {
                const ObjectData* x = a.objectData();
                const ObjectData* y = b.objectData();
                if (x == y || !seen_.insert({x, y}).second) return true;
                if (x->className != y->className || x->members.size() != y->members.size()) return false;
                for (std::size_t i = 0; i < x->members.size(); ++i)
                    if (x->members[i].first != y->members[i].first ||
                        !eq(x->members[i].second, y->members[i].second, depth + 1))
                        return false;
                return true;
            }
        }
        return false;
    }

private:
    // Pairs already being compared: a cycle met again is taken as equal so far.
    std::set<std::pair<const void*, const void*>> seen_;
};

}  // namespace

bool strictEquals(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two Ints compare exactly, while a mixed pair compares as doubles: 9007199254740993 and
        // 9007199254740992 differ as Ints, yet the first equals the Double 9007199254740992.
        if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
        return a.asDouble() == b.asDouble();
    }
    if (a.kind() != b.kind()) return false;
    if (a.isString()) return a.asString() == b.asString();
    return a.identical(b);
}

bool looseEquals(const Value& a, const Value& b) {
    // Null and undefined equal each other and nothing else, so null does not equal 0, false or
    // empty text.
    if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
    if (a.kind() == b.kind() || (a.isNumber() && b.isNumber())) return strictEquals(a, b);
    // A Boolean turns into a number and an object-like value into text, and neither turns back, so
    // the recursion ends. For true and [1]: 1.0 against [1], then 1.0 against "1", then 1.0
    // against 1.0, which is equal.
    if (a.isBool()) return looseEquals(Value(a.toNumber()), b);
    if (b.isBool()) return looseEquals(a, Value(b.toNumber()));
    if (a.isNumber() && b.isString()) return a.asDouble() == b.toNumber();
    if (a.isString() && b.isNumber()) return a.toNumber() == b.asDouble();
    if (isObjectLike(a) && !isObjectLike(b)) return looseEquals(Value(a.toString()), b);
    if (isObjectLike(b) && !isObjectLike(a)) return looseEquals(a, Value(b.toString()));
    // Both sides are object-like but of different kinds here, since equal kinds went to
    // strictEquals above.
    return identity(a) != nullptr && identity(a) == identity(b);
}

// A new Deep for each call, because pairs remembered from an earlier comparison would pass as
// equal.
bool deepEquals(const Value& a, const Value& b) { return Deep().eq(a, b, 0); }

}  // namespace gld
