#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gld {

class Value;
class ValueObject;

// A list with a dense part (indexes 0..n-1) and an associative part (named members in insertion
// order), as the game's arrays hold them.
struct ArrayData {
    std::vector<Value> dense;
    std::vector<std::pair<std::string, Value>> assoc;
};

// An anonymous object: members in order. `className` is empty for anonymous objects.
struct ObjectData {
    std::string className;
    std::vector<std::pair<std::string, Value>> members;

    const Value* find(std::string_view name) const;
    Value* find(std::string_view name);
    // Sets (or appends) a member.
    void set(std::string_view name, Value v);
    bool remove(std::string_view name);
};

// The one dynamic value of the game's plain records and lists.
// Arrays and objects are shared by reference, as the game's records are: copying a Value copies
// the reference. deepCopy() makes an independent copy (objClone is built on it).
class Value {
public:
    enum class Kind { Undefined, Null, Bool, Int, Double, String, Array, Object, Bytes, Ref };

    Value() = default;  // undefined
    static Value undefined() { return Value(); }
    static Value null() {
        Value v;
        v.kind_ = Kind::Null;
        return v;
    }
    Value(bool b) : kind_(Kind::Bool), b_(b) {}
    Value(int i) : kind_(Kind::Int), i_(i) {}
    Value(std::int64_t i) : kind_(Kind::Int), i_(i) {}
    Value(unsigned int i) : kind_(Kind::Int), i_(i) {}
    Value(long long i) : kind_(Kind::Int), i_(static_cast<std::int64_t>(i)) {}
    // Counts beyond the 64-bit signed range are kept as doubles.
    Value(unsigned long i) { setUnsigned(i); }
    Value(unsigned long long i) { setUnsigned(i); }
    Value(double d) : kind_(Kind::Double), d_(d) {}
    // A null pointer gives null.
    Value(const char* s) : kind_(s ? Kind::String : Kind::Null), p_(s ? std::make_shared<std::string>(s) : nullptr) {}
    Value(std::string s) : kind_(Kind::String), p_(std::make_shared<std::string>(std::move(s))) {}
    Value(std::string_view s) : kind_(Kind::String), p_(std::make_shared<std::string>(s)) {}
    Value(std::shared_ptr<ValueObject> ref);

    static Value array();                             // a new, empty list
    static Value array(std::vector<Value> dense);     // a new list of these items
    static Value object(std::string className = {});  // a new, empty object
    static Value bytes(std::vector<std::uint8_t> b);

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNullish() const { return kind_ == Kind::Null || kind_ == Kind::Undefined; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isDouble() const { return kind_ == Kind::Double; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Double; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isBytes() const { return kind_ == Kind::Bytes; }
    bool isRef() const { return kind_ == Kind::Ref; }

    // Lenient reads with the game's conversions: numbers from numbers and booleans, 0 otherwise.
    bool toBool() const;
    // Undefined gives NaN, null gives 0, text is read as parseNumber reads it, a list by its text
    // form ([] is 0, [7] is 7), other objects NaN.
    double toNumber() const;
    std::int64_t toInt() const;    // through toInt32 (NumberFormat.h)
    std::string toString() const;  // "null", "undefined", numbers in shortest round-trip form

    // Direct access; each returns a fallback when the kind differs.
    bool asBool() const { return kind_ == Kind::Bool && b_; }
    std::int64_t asInt() const { return kind_ == Kind::Int ? i_ : 0; }
    double asDouble() const { return kind_ == Kind::Double ? d_ : kind_ == Kind::Int ? static_cast<double>(i_) : 0.0; }
    const std::string& asString() const;
    ArrayData* arrayData() const { return kind_ == Kind::Array ? ap() : nullptr; }
    ObjectData* objectData() const { return kind_ == Kind::Object ? op() : nullptr; }
    const std::vector<std::uint8_t>* bytesData() const { return kind_ == Kind::Bytes ? bp() : nullptr; }
    const std::shared_ptr<ValueObject>& ref() const { return ref_; }

    // List helpers (no effect on other kinds). Index reads out of range give undefined.
    std::size_t length() const;
    Value at(std::size_t i) const;
    void push(Value v);
    void setAt(std::size_t i, Value v);  // grows the list with undefined as needed

    // Member helpers for objects (and the associative part of arrays). Missing gives undefined.
    Value get(std::string_view name) const;
    void set(std::string_view name, Value v);
    bool has(std::string_view name) const;

    // Same object (for references) or same value (for scalars).
    bool identical(const Value& o) const;
    Value deepCopy() const;

private:
    static void joinList(const ArrayData& a, std::string& out, std::size_t& budget,
                         std::vector<const ArrayData*>& open);

    template <class U>
    void setUnsigned(U u) {
        if (u <= static_cast<U>(INT64_MAX)) {
            kind_ = Kind::Int;
            i_ = static_cast<std::int64_t>(u);
        } else {
            kind_ = Kind::Double;
            d_ = static_cast<double>(u);
        }
    }

    // Kept small: values are copied and moved a great deal. The text, list, object or byte array
    // lives behind p_, by kind; class instances behind ref_.
    Kind kind_ = Kind::Undefined;
    union {
        std::int64_t i_ = 0;
        double d_;
        bool b_;
    };
    std::shared_ptr<void> p_;
    std::shared_ptr<ValueObject> ref_;

    std::string* sp() const { return static_cast<std::string*>(p_.get()); }
    ArrayData* ap() const { return static_cast<ArrayData*>(p_.get()); }
    ObjectData* op() const { return static_cast<ObjectData*>(p_.get()); }
    std::vector<std::uint8_t>* bp() const { return static_cast<std::vector<std::uint8_t>*>(p_.get()); }
};

// A class instance that values can point at (character records, display objects): its fields are
// read and written by name through the class's field table.
class ValueObject {
public:
    virtual ~ValueObject() = default;
    virtual std::string className() const = 0;
    // The display name, for display objects ("" otherwise).
    virtual std::string instanceName() const { return {}; }
    virtual bool isDisplayObject() const { return false; }
    virtual std::vector<std::string> fieldNames() const { return {}; }
    virtual std::optional<Value> getField(std::string_view name) const = 0;
    // False when there is no such field or the value does not fit it.
    virtual bool setField(std::string_view name, const Value& v) = 0;
};

}  // namespace gld
