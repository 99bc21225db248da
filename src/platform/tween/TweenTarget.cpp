/*
 * Gives tweens one way to read and write numbers by name on several kinds of object. The
 * constructors settle the kind, the identity and the hold, and get() and set() then branch on the
 * kind. Plain records are reached directly through record_, while the other kinds first take a
 * shared reference with lock(), which works from strong_ or, after release(), from weak_. The raw
 * pointers are used only under such a reference, so a call stays valid even if the object's last
 * other owner lets go during it.
 */
#include "platform/tween/TweenTarget.h"

#include <cmath>

namespace gld {

namespace {

// A member written by a tween keeps being a whole number when it was one and the new value is
// whole; otherwise it becomes a real.
Value numberLike(const Value* old, double v) {
    // Whole doubles up to this size are exact and fit std::int64_t, so the cast below loses
    // nothing. An integer member given 4.0 stays an integer 4, and given 4.5 it becomes a real.
    constexpr double kSafeInt = 9007199254740992.0;  // 2^53
    if (old && old->isInt() && std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= kSafeInt)
        return Value(static_cast<std::int64_t>(v));
    return Value(v);
}

// Returns the first match as a pointer into the array's own entry, so set() can write in place. Do
// not keep it across a change to assoc.
Value* findAssoc(ArrayData& a, std::string_view name) {
    for (auto& [k, v] : a.assoc)
        if (k == name) return &v;
    return nullptr;
}

}  // namespace

TweenTarget::TweenTarget(Value record) {
    if (record.isRef()) {
        std::shared_ptr<ValueObject> ref = record.ref();
        // The display test comes first because a display object is also a value object and would
        // otherwise be read through its fields. A null reference passes both setters and leaves
        // the target empty.
        if (auto d = std::dynamic_pointer_cast<DisplayObject>(ref)) setDisplay(std::move(d));
        else setObject(std::move(ref));
        return;
    }
    if (ObjectData* o = record.objectData()) {
        kind_ = Kind::Record;
        // The address of the shared data serves as identity, so two targets made from the same
        // record compare as the same object. It is read before record is moved from.
        identity_ = o;
        record_ = std::move(record);
    } else if (ArrayData* a = record.arrayData()) {
        kind_ = Kind::Record;
        identity_ = a;
        record_ = std::move(record);
    }
}

TweenTarget TweenTarget::custom(std::shared_ptr<void> keepAlive, Getter get, Setter set) {
    TweenTarget t;
    // Without an object the target stays empty, even when a getter and a setter were given.
    if (!keepAlive) return t;
    t.kind_ = Kind::Custom;
    t.identity_ = keepAlive.get();
    // The weak reference and the identity are taken before keepAlive is moved into strong_, which
    // leaves it null.
    t.weak_ = keepAlive;
    t.strong_ = std::move(keepAlive);
    t.get_ = std::move(get);
    t.set_ = std::move(set);
    return t;
}

void TweenTarget::setDisplay(std::shared_ptr<DisplayObject> d) {
    if (!d) return;
    kind_ = Kind::Display;
    display_ = d.get();
    // Filled for display objects too, so valueObject() and describe() need no separate path for
    // them.
    object_ = d.get();
    identity_ = display_;
    weak_ = d;
    strong_ = std::move(d);
}

void TweenTarget::setObject(std::shared_ptr<ValueObject> o) {
    if (!o) return;
    kind_ = Kind::Object;
    object_ = o.get();
    identity_ = object_;
    weak_ = o;
    strong_ = std::move(o);
}

// Gives null for an empty target, for a record and for an object that has gone.
std::shared_ptr<void> TweenTarget::lock() const {
    if (strong_) return strong_;
    return weak_.lock();
}

bool TweenTarget::alive() const {
    switch (kind_) {
        case Kind::None: return false;
        case Kind::Record: return true;
        default: return strong_ != nullptr || !weak_.expired();
    }
}

// If this was the last strong reference, the object is destroyed here. weak_ stays, so retain()
// can take hold again while another owner keeps the object; record_ is not touched.
void TweenTarget::release() { strong_.reset(); }

bool TweenTarget::retain() {
    if (kind_ == Kind::None) return false;
    if (kind_ == Kind::Record) return true;
    if (!strong_) strong_ = weak_.lock();
    return strong_ != nullptr;
}

std::shared_ptr<DisplayObject> TweenTarget::displayObject() const {
    if (kind_ != Kind::Display) return nullptr;
    std::shared_ptr<void> hold = lock();
    if (!hold) return nullptr;
    // The new pointer shares ownership with hold but points at the typed object, so no cast back
    // from void is needed.
    return std::shared_ptr<DisplayObject>(hold, display_);
}

std::shared_ptr<ValueObject> TweenTarget::valueObject() const {
    if (kind_ != Kind::Display && kind_ != Kind::Object) return nullptr;
    std::shared_ptr<void> hold = lock();
    if (!hold) return nullptr;
    return std::shared_ptr<ValueObject>(hold, object_);
}

std::optional<double> TweenTarget::get(std::string_view property) const {
    switch (kind_) {
        case Kind::None: return std::nullopt;
        case Kind::Record: {
            const Value* v = nullptr;
            if (ObjectData* o = record_.objectData()) v = o->find(property);
            else if (ArrayData* a = record_.arrayData()) v = findAssoc(*a, property);
            // Tween::begin takes an empty result as a missing property and stops moving that
            // track.
            if (!v) return std::nullopt;
            return v->toNumber();
        }
        default: break;
    }
    // Kept until the function returns, so the object outlives the call made on it below.
    std::shared_ptr<void> hold = lock();
    if (!hold) return std::nullopt;
    switch (kind_) {
        case Kind::Display: return display_->getProperty(property);
        case Kind::Object: {
            std::optional<Value> v = object_->getField(property);
            if (!v) return std::nullopt;
            return v->toNumber();
        }
        case Kind::Custom: return get_ ? get_(property) : std::nullopt;
        default: return std::nullopt;
    }
}

// Const because it changes the object and not the target itself.
bool TweenTarget::set(std::string_view property, double value) const {
    switch (kind_) {
        case Kind::None: return false;
        case Kind::Record: {
            if (ObjectData* o = record_.objectData()) {
                Value* slot = o->find(property);
                if (slot) *slot = numberLike(slot, value);
                else o->members.emplace_back(std::string(property), Value(value));
                return true;
            }
            if (ArrayData* a = record_.arrayData()) {
                Value* slot = findAssoc(*a, property);
                if (slot) *slot = numberLike(slot, value);
                else a->assoc.emplace_back(std::string(property), Value(value));
                return true;
            }
            return false;
        }
        default: break;
    }
    std::shared_ptr<void> hold = lock();
    if (!hold) return false;
    switch (kind_) {
        case Kind::Display: return display_->setProperty(property, value);
        case Kind::Object: return object_->setField(property, Value(value));
        case Kind::Custom: return set_ ? set_(property, value) : false;
        default: return false;
    }
}

std::string TweenTarget::describe() const {
    switch (kind_) {
        case Kind::None: return "no target";
        case Kind::Record: return "record";
        case Kind::Custom: return "custom target";
        default: break;
    }
    std::shared_ptr<void> hold = lock();
    // object_ may dangle once the object has gone, so this test has to come before its names are
    // read.
    if (!hold) return "a target that has gone";
    std::string s = object_->className();
    const std::string name = object_->instanceName();
    if (!name.empty()) s += " \"" + name + "\"";
    return s;
}

}  // namespace gld
