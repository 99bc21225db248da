#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/display/DisplayObject.h"
#include "platform/values/Value.h"

namespace gld {

// The object a tween writes to, with its numeric properties read and written by name:
//   - a display object: its properties ("x", "alpha", "scaleX", ... see DisplayObject);
//   - any other value object (a record class): its fields, numbers stored by the field's rules;
//   - a plain record (a Value holding an object or a list): its named members;
//   - anything else, through a getter and a setter of its own (custom()).
//
// A target holds its object strongly, so whatever writes through it can never reach freed memory.
// A tween that is no longer running lets go (release()) so that an object keeping its own finished
// tween does not keep itself alive; reads and writes then reach the object only while someone else
// still holds it, and do nothing once it has gone. Plain records are always held (a Value is a
// shared reference with no weak form).
class TweenTarget {
public:
    using Getter = std::function<std::optional<double>(std::string_view property)>;
    using Setter = std::function<bool(std::string_view property, double value)>;

    // No object: reads give nothing, writes do nothing.
    TweenTarget() = default;

    // A display object or another value object.
    template <class T>
    requires std::is_base_of_v<ValueObject, T> TweenTarget(
        std::shared_ptr<T> object) {  // NOLINT: implicit on purpose, callers pass their objects
        if constexpr (std::is_base_of_v<DisplayObject, T>) {
            setDisplay(std::shared_ptr<DisplayObject>(std::move(object)));
        } else {
            setObject(std::shared_ptr<ValueObject>(std::move(object)));
        }
    }

    // A plain record (object or list) or a reference to a value object; other values give no target.
    TweenTarget(Value record);  // NOLINT: implicit on purpose

    // An object of any kind: `keepAlive` is what is held (and gives the target its identity), `get`
    // and `set` read and write its numbers by name.
    static TweenTarget custom(std::shared_ptr<void> keepAlive, Getter get, Setter set);

    // The property's current value; empty when there is no such numeric property (or no object).
    std::optional<double> get(std::string_view property) const;
    // False when the property cannot be written (or the object has gone).
    bool set(std::string_view property, double value) const;

    // Targets made from the same object have the same identity; no object gives null.
    const void* identity() const { return identity_; }
    bool sameObject(const TweenTarget& other) const { return identity_ != nullptr && identity_ == other.identity_; }
    bool empty() const { return identity_ == nullptr; }
    // True while reads and writes still reach the object.
    bool alive() const;

    // Keep only a weak hold on the object / hold it strongly again (false when it has gone).
    void release();
    bool retain();
    bool held() const { return strong_ != nullptr || kind_ == Kind::Record; }
    // A strong reference to the object for as long as the caller keeps it (null when it has gone,
    // and for plain records, which are always held).
    std::shared_ptr<void> hold() const { return lock(); }

    // The object, when it is one of these kinds and still alive.
    std::shared_ptr<DisplayObject> displayObject() const;
    std::shared_ptr<ValueObject> valueObject() const;
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(valueObject());
    }
    // The plain record (undefined for other kinds).
    const Value& record() const { return record_; }

    // A short description for trace lines ("Sprite \"logo\"", "record", ...).
    std::string describe() const;

private:
    enum class Kind { None, Display, Object, Record, Custom };

    void setDisplay(std::shared_ptr<DisplayObject> d);
    void setObject(std::shared_ptr<ValueObject> o);
    std::shared_ptr<void> lock() const;

    Kind kind_ = Kind::None;
    const void* identity_ = nullptr;
    std::shared_ptr<void> strong_;
    std::weak_ptr<void> weak_;
    // Non-owning views of the held object; used only while strong_ or a lock of weak_ holds it.
    DisplayObject* display_ = nullptr;
    ValueObject* object_ = nullptr;
    Value record_;
    Getter get_;
    Setter set_;
};

}  // namespace gld
