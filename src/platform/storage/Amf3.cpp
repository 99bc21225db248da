/*
 * Converts between Value trees and the AMF3 binary format. Writer walks a Value and appends bytes;
 * Reader walks bytes and builds a Value, stopping at the first error. Both number texts, objects
 * and class traits in tables as they meet them, and later uses are written as an index into the
 * table. The two sides must enter things in the same order and under the same conditions, because
 * a reference carries nothing but its number. Depth is counted on both sides to bound the
 * recursion.
 */
#include "platform/storage/Amf3.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/base/Trace.h"
#include "platform/values/StringHash.h"

namespace gld {
namespace {

// The byte in front of every value that tells its type. Writer produces only undefined, null, the
// booleans, integer, double, string, byte array, array and object; the rest are understood when
// reading.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// The range of a signed 29-bit number, -268435456 to 268435455. Integers outside it are written as
// doubles.
constexpr std::int64_t kIntMin = -(1 << 28);
constexpr std::int64_t kIntMax = (1 << 28) - 1;
constexpr std::uint32_t kU29Max = (1u << 29) - 1;
// A length or count must leave room for the low flag bit inside 29 bits.
constexpr std::size_t kMaxLength = (1u << 28) - 1;

// ---------------------------------------------------------------------------------------------
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends one value with its marker and recurses into lists and objects with depth + 1. For
    // those kinds the marker goes out before the reference test, because a reference also needs
    // it.
    void value(const Value& v, int depth) {
        // The reader takes values down to depth kMaxDepth, so a list or object there cannot hold
        // anything: it is cut off.
        if (depth >= Amf3::kMaxDepth && (v.isArray() || v.isObject() || v.isRef())) {
            if (!deepTraced_) Trace::line("amf3: a value nested deeper than 256 levels was written as null");
            deepTraced_ = true;
            out_.push_back(kNull);
            return;
        }
        switch (v.kind()) {
            case Value::Kind::Undefined: out_.push_back(kUndefined); return;
            case Value::Kind::Null: out_.push_back(kNull); return;
            case Value::Kind::Bool: out_.push_back(v.asBool() ? kTrue : kFalse); return;
            case Value::Kind::Int: {
                const std::int64_t i = v.asInt();
                if (i >= kIntMin && i <= kIntMax) {
                    out_.push_back(kInteger);
                    // Masking keeps the low 29 bits of the two's complement: -1 becomes 0x1FFFFFFF
                    // and is written as FF FF FF FF. Reader turns it back by subtracting
                    // 0x20000000 when bit 28 is set.
                    u29(static_cast<std::uint32_t>(i) & kU29Max);
                } else {
                    // A large integer comes back from the reader as a double, and beyond 2^53 it
                    // may be rounded.
                    out_.push_back(kDouble);
                    dbl(static_cast<double>(i));
                }
                return;
            }
            case Value::Kind::Double:
                out_.push_back(kDouble);
                dbl(v.asDouble());
                return;
            case Value::Kind::String:
                out_.push_back(kString);
                str(v.asString());
                return;
            case Value::Kind::Bytes: {
                const auto* b = v.bytesData();
                out_.push_back(kByteArray);
                if (reference(b, v)) return;
                std::size_t n = b->size();
                if (n > kMaxLength) {
                    Trace::line("amf3: a byte array too long for the format was written empty");
                    // The value has already been numbered by reference(), so it still goes out as
                    // an inline array, of length 0, and the numbering of later objects stays
                    // right.
                    n = 0;
                }
                u29(static_cast<std::uint32_t>(n << 1 | 1));
                out_.insert(out_.end(), b->begin(), b->begin() + static_cast<std::ptrdiff_t>(n));
                return;
            }
            case Value::Kind::Array: {
                const ArrayData* a = v.arrayData();
                out_.push_back(kArray);
                if (reference(a, v)) return;
                std::size_t n = a->dense.size();
                // The count written and the number of entries written below must agree, so both
                // use the shortened n.
                if (n > kMaxLength) n = kMaxLength;
                u29(static_cast<std::uint32_t>(n << 1 | 1));
                // The format puts the named entries between the count and the numbered ones.
                for (const auto& [name, x] : a->assoc) member(name, x, depth);
                out_.push_back(0x01);  // the empty name ends the named part
                for (std::size_t i = 0; i < n; ++i) value(a->dense[i], depth + 1);
                return;
            }
            case Value::Kind::Object: {
                const ObjectData* o = v.objectData();
                out_.push_back(kObject);
                if (reference(o, v)) return;
                traits(o->className);
                for (const auto& [name, x] : o->members) member(name, x, depth);
                out_.push_back(0x01);
                return;
            }
            case Value::Kind::Ref: {
                // A class instance is written as an object without a class name, its fields asked
                // for one at a time. A field that gives no value is written as undefined.
                const ValueObject* r = v.ref().get();
                out_.push_back(kObject);
                if (reference(r, v)) return;
                traits({});
                for (const std::string& name : r->fieldNames()) {
                    std::optional<Value> x = r->getField(name);
                    member(name, x ? *x : Value(), depth);
                }
                out_.push_back(0x01);
                return;
            }
        }
    }

private:
    std::vector<std::uint8_t>& out_;
    // Position of each text in the order first written. It must match the reader's strings_, which
    // is why texts that are empty or cut off are not entered.
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> strings_;
    // Keyed by the address of a value's data, so a list or object reached by two paths is written
    // once and then referred to. Contents are not compared: two equal but separate lists are both
    // written in full.
    std::unordered_map<const void*, std::uint32_t> objects_;
    std::vector<Value> held_;
    // Class names already described, with their number in the traits table, which is counted apart
    // from texts and objects.
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> traits_;
    bool deepTraced_ = false;

    // Writes 1 to 4 bytes, high bits first. The first three carry 7 bits each and a flag that more
    // follows; a fourth carries a full 8 bits. For example 300 becomes 82 2C: 300 >> 7 is 2, with
    // the flag 0x82, and the low 7 bits are 0x2C. The argument must not exceed kU29Max, as higher
    // bits would be lost.
    void u29(std::uint32_t v) {
        if (v < 0x80) {
            out_.push_back(static_cast<std::uint8_t>(v));
        } else if (v < 0x4000) {
            out_.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
            out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else if (v < 0x200000) {
            out_.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
            out_.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
        } else {
            out_.push_back(static_cast<std::uint8_t>(v >> 22 | 0x80));
            out_.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
    }

    // Eight bytes, highest first, whatever the machine's own byte order: 1.0 is written as 3F F0
    // followed by six zero bytes.
    void dbl(double d) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
        for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    // A low bit of 1 means a length with the bytes after it, 0 an index of an earlier text. The
    // first "hp" is written as 05 and its two letters (2 << 1 | 1); if it is entry 0, the next one
    // is just 00.
    void str(std::string_view s) {
        if (s.empty()) {
            out_.push_back(0x01);
            return;
        }
        if (auto it = strings_.find(s); it != strings_.end()) {
            u29(it->second << 1);
            return;
        }
        if (s.size() > kMaxLength) {
            Trace::line("amf3: a text too long for the format was written empty");
            out_.push_back(0x01);
            return;
        }
        // When the table is full, a new text is still written in full, only without a number, so
        // no index can outgrow the 29 bits.
        if (strings_.size() < kMaxLength) strings_.emplace(std::string(s), static_cast<std::uint32_t>(strings_.size()));
        u29(static_cast<std::uint32_t>(s.size() << 1 | 1));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes a reference when the value was met before; otherwise numbers it and returns false.
    // The value is held until the end, so that a member made on the fly (a class instance's
    // field) cannot free its address for another value to reuse.
    bool reference(const void* key, const Value& holder) {
        if (auto it = objects_.find(key); it != objects_.end()) {
            u29(it->second << 1);
            return true;
        }
        // The number is given before the contents are written, so a list comes before everything
        // inside it, as in the reader's remember(). It also stops the recursion when a value holds
        // itself: the inner meeting finds the entry and becomes a reference.
        const auto index = static_cast<std::uint32_t>(objects_.size());
        if (index < kMaxLength) {
            objects_.emplace(key, index);
            held_.push_back(holder);
        }
        return false;
    }

    // Dynamic traits without sealed members, by reference after the first use of a class name.
    void traits(const std::string& className) {
        if (auto it = traits_.find(className); it != traits_.end()) {
            // Low bits 01: the object is inline but its traits are a reference. The third use of
            // one class name therefore costs no more than the second.
            u29(it->second << 2 | 0x01);
            return;
        }
        const auto index = static_cast<std::uint32_t>(traits_.size());
        traits_.emplace(className, index);
        u29(0x0B);  // inline traits, inline class, dynamic, no sealed members
        str(className);
    }

    // The depth passed in is that of the holder; the member itself lies one deeper.
    void member(const std::string& name, const Value& x, int depth) {
        if (name.empty()) return;  // the empty name would end the members; such a member cannot be written
        str(name);
        value(x, depth + 1);
    }
};

// ---------------------------------------------------------------------------------------------
class Reader {
public:
    // The bytes are viewed, not copied, so they must stay alive while the reader works.
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}

    // Reads exactly one value. Bytes after it are not an error; `consumed` tells where it ended.
    // On failure `value` stays empty and `error` holds the message with its position.
    Amf3::Decoded run() {
        Amf3::Decoded d;
        Value v;
        if (value(v, 0)) {
            d.value = std::move(v);
            d.consumed = p_;
        } else {
            d.error = error_ + " at byte " + std::to_string(errorAt_);
        }
        return d;
    }

private:
    using MemberList = std::vector<std::pair<std::string, Value>>;
    struct Traits {
        std::string className;
        bool dynamic = false;
        std::vector<std::string> sealed;
    };
    // An entry of the object table. It is entered before its contents are read, to get the right
    // number, and `complete` turns true only when they are all in.
    struct Entry {
        Value v;
        bool complete = false;
    };

    std::span<const std::uint8_t> b_;
    // Never runs past b_.size(): every step forward is preceded by a check, so left() cannot wrap
    // around.
    std::size_t p_ = 0;
    std::vector<Value> strings_;
    std::vector<Entry> objects_;
    std::vector<Traits> traits_;
    std::deque<MemberList> scratch_;  // a deque: growing it keeps the outer levels' lists in place
    std::string error_;
    std::size_t errorAt_ = 0;

    std::size_t left() const { return b_.size() - p_; }

    // Keeps only the first message and position. Returning false lets a caller report and leave in
    // one statement, and the false travels up through every level to run().
    bool fail(const char* what) {
        if (error_.empty()) {
            error_ = what;
            errorAt_ = p_;
        }
        return false;
    }

    bool byte(std::uint8_t& out) {
        if (p_ >= b_.size()) return fail("unexpected end of data");
        out = b_[p_++];
        return true;
    }

    // The mirror of the writer's u29: 7 + 7 + 7 + 8 bits make 29. For 82 2C the first byte leaves
    // 2 and asks for more, and the second gives 2 << 7 | 0x2C, which is 300. The fourth byte has
    // no flag, so all 8 of its bits are taken.
    bool u29(std::uint32_t& out) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t c;
            if (!byte(c)) return false;
            if (i == 3) {
                v = (v << 8) | c;
                break;
            }
            v = (v << 7) | (c & 0x7Fu);
            if (!(c & 0x80)) break;
        }
        out = v;
        return true;
    }

    bool dbl(double& out) {
        if (left() < 8) return fail("unexpected end of data in a double");
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | b_[p_ + static_cast<std::size_t>(i)];
        p_ += 8;
        out = std::bit_cast<double>(bits);
        return true;
    }

    bool u32(std::uint32_t& out) {
        if (left() < 4) return fail("unexpected end of data in a vector");
        out = 0;
        for (int i = 0; i < 4; ++i) out = (out << 8) | b_[p_ + static_cast<std::size_t>(i)];
        p_ += 4;
        return true;
    }

    // Raw UTF-8 of a given length.
    bool utf8(std::uint32_t len, std::string& out) {
        // Tested before the text is made, so a false length cannot ask for more memory than the
        // input itself has bytes.
        if (len > left()) return fail("text longer than the data left");
        out.assign(reinterpret_cast<const char*>(b_.data() + p_), len);
        p_ += len;
        return true;
    }

    // A text by value or by reference into the string table.
    bool str(Value& out) {
        std::uint32_t h;
        if (!u29(h)) return false;
        if (!(h & 1)) {
            const std::uint32_t i = h >> 1;
            if (i >= strings_.size()) return fail("bad string reference");
            out = strings_[i];
            return true;
        }
        std::string s;
        if (!utf8(h >> 1, s)) return false;
        out = Value(std::move(s));
        // The empty text is not numbered, just as in Writer::str; entering it would shift every
        // later reference by one.
        if (!out.asString().empty()) strings_.push_back(out);
        return true;
    }

    bool name(std::string& out) {
        Value v;
        if (!str(v)) return false;
        out = v.asString();
        return true;
    }

    // The header of a value that lives in the object table: a reference (filled into `out`) or
    // an inline length/count.
    bool objectHeader(std::uint32_t& count, bool& isRef, Value& out) {
        std::uint32_t h;
        if (!u29(h)) return false;
        if (h & 1) {
            isRef = false;
            count = h >> 1;
            return true;
        }
        isRef = true;
        return objectRef(h >> 1, out);
    }

    bool objectRef(std::uint32_t i, Value& out) {
        if (i >= objects_.size()) return fail("bad object reference");
        // Refusing a value that is still being read means a decoded tree can never contain itself,
        // so code that walks it will come to an end.
        if (!objects_[i].complete) return fail("reference to a value that contains it");
        out = objects_[i].v;
        return true;
    }

    // Returns an index, not a pointer, because reading the contents may grow the table and move
    // its entries.
    std::size_t remember(const Value& v, bool complete) {
        objects_.push_back({v, complete});
        return objects_.size() - 1;
    }

    // Members are read in order; a repeated name then keeps its first place and takes the later
    // value. The check runs once, at the end, with a flat hash table of indexes (no name copies).
    static void dedupe(std::vector<std::pair<std::string, Value>>& m) {
        const std::size_t n = m.size();
        if (n < 2) return;
        std::vector<std::uint32_t> firstOf;  // for each member, the index of the first of its name
        auto markRepeats = [&](auto&& findFirst) {
            bool any = false;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t f = findFirst(i);
                if (f != i) {
                    // Built only when the first repeat turns up, so a list without repeats
                    // allocates nothing for it.
                    if (firstOf.empty()) {
                        firstOf.resize(n);
                        for (std::size_t k = 0; k < n; ++k) firstOf[k] = static_cast<std::uint32_t>(k);
                    }
                    firstOf[i] = f;
                    any = true;
                }
            }
            return any;
        };
        bool repeated;
        // For a few members, comparing each with those before it needs no table at all.
        if (n <= 8) {
            repeated = markRepeats([&](std::size_t i) {
                for (std::size_t k = 0; k < i; ++k)
                    if (m[k].first == m[i].first) return static_cast<std::uint32_t>(k);
                return static_cast<std::uint32_t>(i);
            });
        } else {
            // A power of two, so that `& (cap - 1)` can stand for the remainder, and at least
            // twice n: 9 members give 32. At least half the slots stay empty, so the probing below
            // always reaches an end.
            std::size_t cap = 16;
            while (cap < 2 * n) cap <<= 1;
            std::vector<std::uint32_t> slots(cap, UINT32_MAX);
            const std::hash<std::string_view> hash;
            repeated = markRepeats([&](std::size_t i) {
                std::size_t h = hash(m[i].first) & (cap - 1);
                for (;; h = (h + 1) & (cap - 1)) {
                    if (slots[h] == UINT32_MAX) {
                        // Slots hold positions in m, and names are compared there, so m must not
                        // change until all repeats are marked.
                        slots[h] = static_cast<std::uint32_t>(i);
                        return static_cast<std::uint32_t>(i);
                    }
                    if (m[slots[h]].first == m[i].first) return slots[h];
                }
            });
        }
        if (!repeated) return;
        // Goes in rising order, so the last of several values wins. From a=1, b=2, a=3 firstOf is
        // 0, 1, 0: the 3 moves into place 0, and the loop below drops the third member, leaving
        // a=3, b=2.
        for (std::size_t i = 0; i < n; ++i)
            if (firstOf[i] != i) m[firstOf[i]].second = std::move(m[i].second);
        std::size_t w = 0;
        for (std::size_t r = 0; r < n; ++r) {
            if (firstOf[r] != r) continue;
            // The write position never passes the read position, so no member is overwritten
            // before it has been looked at. The test for equality avoids moving a member onto
            // itself.
            if (w != r) m[w] = std::move(m[r]);
            ++w;
        }
        m.resize(w);
    }

    // Moves members read into a scratch list (reused at each nesting level, so it does not
    // grow anew for every object) into the list that keeps them, at its exact size.
    MemberList& scratch(int depth) {
        if (scratch_.size() <= static_cast<std::size_t>(depth)) scratch_.resize(static_cast<std::size_t>(depth) + 1);
        MemberList& s = scratch_[static_cast<std::size_t>(depth)];
        s.clear();
        return s;
    }
    static void keep(MemberList& from, MemberList& to) {
        dedupe(from);
        to.reserve(from.size());
        for (auto& x : from) to.push_back(std::move(x));
        from.clear();
    }

    bool value(Value& out, int depth) {
        // Simple values are still read at exactly kMaxDepth, while anything inside a container at
        // that depth is refused; the writer cuts off containers there to match.
        if (depth > Amf3::kMaxDepth) return fail("values nested deeper than 256 levels");
        std::uint8_t m;
        if (!byte(m)) return false;
        switch (m) {
            case kUndefined: out = Value(); return true;
            case kNull: out = Value::null(); return true;
            case kFalse: out = Value(false); return true;
            case kTrue: out = Value(true); return true;
            case kInteger: {
                std::uint32_t u;
                if (!u29(u)) return false;
                std::int64_t i = u;
                // Bit 28 is the sign of the 29-bit number: 0x1FFFFFFF minus 0x20000000 gives -1.
                if (u & 0x10000000u) i -= 0x20000000;
                out = Value(i);
                return true;
            }
            case kDouble: {
                double d;
                if (!dbl(d)) return false;
                out = Value(d);
                return true;
            }
            case kString: return str(out);
            case kXmlDoc:
            // XML arrives as plain text, but it is numbered among the objects and not the texts,
            // so it must go through remember() for later references to hit the right entry.
            case kXml: {
                std::uint32_t n;
                bool isRef;
                if (!objectHeader(n, isRef, out)) return false;
                if (isRef) return true;
                std::string s;
                if (!utf8(n, s)) return false;
                out = Value(std::move(s));
                remember(out, true);
                return true;
            }
            // A date becomes a plain number, its milliseconds. The count from the header has no
            // use here.
            case kDate: {
                std::uint32_t n;
                bool isRef;
                if (!objectHeader(n, isRef, out)) return false;
                if (isRef) return true;
                double ms;
                if (!dbl(ms)) return false;
                out = Value(ms);
                remember(out, true);
                return true;
            }
            case kByteArray: {
                std::uint32_t n;
                bool isRef;
                if (!objectHeader(n, isRef, out)) return false;
                if (isRef) return true;
                if (n > left()) return fail("byte array longer than the data left");
                out = Value::bytes(std::vector<std::uint8_t>(b_.begin() + static_cast<std::ptrdiff_t>(p_),
                                                             b_.begin() + static_cast<std::ptrdiff_t>(p_ + n)));
                p_ += n;
                remember(out, true);
                return true;
            }
            case kArray: return array(out, depth);
            case kObject: return object(out, depth);
            case kVectorInt:
            case kVectorUint:
            case kVectorDouble:
            case kVectorObject: return vector(m, out, depth);
            case kDictionary: return dictionary(out, depth);
            // Steps back so that the reported position is that of the unknown marker and not of
            // the byte after it.
            default: --p_; return fail("unknown marker");
        }
    }

    bool array(Value& out, int depth) {
        std::uint32_t n;
        bool isRef;
        if (!objectHeader(n, isRef, out)) return false;
        if (isRef) return true;
        // Every entry takes at least one byte, so a count above the bytes left cannot be true.
        if (n > left()) return fail("list longer than the data left");
        Value a = Value::array();
        // Entered before any member is read, since nested objects must get higher numbers than the
        // list that holds them.
        const std::size_t slot = remember(a, false);
        ArrayData* d = a.arrayData();
        MemberList& named = scratch(depth);
        for (;;) {
            std::string key;
            if (!name(key)) return false;
            if (key.empty()) break;
            Value x;
            if (!value(x, depth + 1)) return false;
            named.emplace_back(std::move(key), std::move(x));
        }
        keep(named, d->assoc);
        // Tested again because the named entries have used up bytes since the first test, and the
        // count is about to be used to reserve memory.
        if (n > left()) return fail("list longer than the data left");
        d->dense.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            Value x;
            if (!value(x, depth + 1)) return false;
            d->dense.push_back(std::move(x));
        }
        objects_[slot].complete = true;
        out = std::move(a);
        return true;
    }

    // The header's low bits decide in turn: bit 0 an inline object rather than a reference, bit 1
    // inline traits, bit 2 externalizable, bit 3 dynamic, and the rest is the number of sealed
    // members. The writer's 0x0B (binary 1011) is thus an inline dynamic object with none.
    bool object(Value& out, int depth) {
        std::uint32_t h;
        if (!u29(h)) return false;
        if (!(h & 1)) return objectRef(h >> 1, out);
        const Traits* t = nullptr;
        if (!(h & 2)) {
            const std::uint32_t i = h >> 2;
            if (i >= traits_.size()) return fail("bad traits reference");
            t = &traits_[i];
        } else if (h & 4) {
            // Such an object's bytes are laid out by its own class, so without that class there is
            // no telling where it ends and the reading cannot go on.
            return fail("externalizable objects are not supported");
        } else {
            Traits fresh;
            fresh.dynamic = (h & 8) != 0;
            const std::uint32_t sealed = h >> 4;
            if (!name(fresh.className)) return false;
            // Each sealed name takes at least one byte, so this bounds the reserve below.
            if (sealed > left()) return fail("more sealed members than the data left");
            fresh.sealed.reserve(sealed);
            for (std::uint32_t i = 0; i < sealed; ++i) {
                std::string s;
                if (!name(s)) return false;
                fresh.sealed.push_back(std::move(s));
            }
            traits_.push_back(std::move(fresh));
            t = &traits_.back();
        }
        // Copy what is needed: reading the members may add traits and move the table.
        const std::string className = t->className;
        const bool dynamic = t->dynamic;
        const std::vector<std::string> sealedNames = t->sealed;
        // The same test is needed here for the values: traits taken by reference may list many
        // members while hardly any data is left.
        if (sealedNames.size() > left()) return fail("more sealed members than the data left");
        Value o = Value::object(className);
        const std::size_t slot = remember(o, false);
        ObjectData* d = o.objectData();
        MemberList& members = scratch(depth);
        // Sealed members have only their values in the data; the names come from the traits, in
        // the same order. Dynamic members follow with their names into the same list, so one that
        // repeats a sealed name replaces its value.
        for (const std::string& s : sealedNames) {
            Value x;
            if (!value(x, depth + 1)) return false;
            members.emplace_back(s, std::move(x));
        }
        if (dynamic) {
            for (;;) {
                std::string key;
                if (!name(key)) return false;
                if (key.empty()) break;
                Value x;
                if (!value(x, depth + 1)) return false;
                members.emplace_back(std::move(key), std::move(x));
            }
        }
        keep(members, d->members);
        objects_[slot].complete = true;
        out = std::move(o);
        return true;
    }

    // All four vector types become plain lists. The flag for a fixed length is read to get past it
    // and then dropped, and so is the type name of an object vector.
    bool vector(std::uint8_t marker, Value& out, int depth) {
        std::uint32_t n;
        bool isRef;
        if (!objectHeader(n, isRef, out)) return false;
        if (isRef) return true;
        std::uint8_t fixed;
        if (!byte(fixed)) return false;
        // The least number of bytes an entry can take. Dividing the bytes left by it, rather than
        // multiplying n, rules out an overflow in the test.
        const std::size_t each = marker == kVectorDouble ? 8 : marker == kVectorObject ? 1 : 4;
        if (n > left() / each) return fail("vector longer than the data left");
        Value a = Value::array();
        const std::size_t slot = remember(a, false);
        ArrayData* d = a.arrayData();
        d->dense.reserve(n);
        if (marker == kVectorObject) {
            std::string typeName;
            if (!name(typeName)) return false;
            // The type name has used up bytes since the count was first tested.
            if (n > left()) return fail("vector longer than the data left");
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            Value x;
            if (marker == kVectorInt || marker == kVectorUint) {
                std::uint32_t u;
                if (!u32(u)) return false;
                // The same four bytes mean different numbers: FF FF FF FF is -1 in an int vector
                // and 4294967295 in a uint vector.
                x = marker == kVectorInt ? Value(static_cast<std::int32_t>(u)) : Value(u);
            } else if (marker == kVectorDouble) {
                double dv;
                if (!dbl(dv)) return false;
                x = Value(dv);
            } else if (!value(x, depth + 1)) {
                return false;
            }
            d->dense.push_back(std::move(x));
        }
        objects_[slot].complete = true;
        out = std::move(a);
        return true;
    }

    // A dictionary key by its text form; lists and objects by their kind only, so a hostile key
    // cannot make the text form walk a shared structure over and over.
    static std::string keyName(const Value& k) {
        switch (k.kind()) {
            case Value::Kind::Array: return "[object Array]";
            case Value::Kind::Object: return "[object Object]";
            case Value::Kind::Bytes: return "[object ByteArray]";
            default: return k.toString();
        }
    }

    // Becomes an object without a class name, its keys turned into texts by keyName. Keys with the
    // same text form fall together in keep(): of two lists used as keys, both "[object Array]",
    // the later value stays. The flag for weak keys is read and dropped.
    bool dictionary(Value& out, int depth) {
        std::uint32_t n;
        bool isRef;
        if (!objectHeader(n, isRef, out)) return false;
        if (isRef) return true;
        std::uint8_t weak;
        if (!byte(weak)) return false;
        // Each entry is a key and a value of at least one byte apiece, hence half of what is left.
        if (n > left() / 2) return fail("dictionary longer than the data left");
        Value o = Value::object();
        const std::size_t slot = remember(o, false);
        MemberList& members = scratch(depth);
        for (std::uint32_t i = 0; i < n; ++i) {
            Value k, x;
            if (!value(k, depth + 1) || !value(x, depth + 1)) return false;
            members.emplace_back(keyName(k), std::move(x));
        }
        keep(members, o.objectData()->members);
        objects_[slot].complete = true;
        out = std::move(o);
        return true;
    }
};

}  // namespace

// Gives undefined when decoding failed, so a caller that must tell failure from a decoded
// undefined has to look at `value` or `error`.
const Value& Amf3::Decoded::operator*() const {
    static const Value undefined = Value();
    return value ? *value : undefined;
}

// The bytes need to live only for the call, since texts and byte arrays are copied out of them.
Amf3::Decoded Amf3::decode(std::span<const std::uint8_t> bytes) { return Reader(bytes).run(); }

// Replaces what `out` held but lets the vector keep its memory, so a buffer can serve many calls.
// Each call has a new Writer, so references never reach back into an earlier output.
void Amf3::encode(const Value& v, std::vector<std::uint8_t>& out) {
    out.clear();
    Writer w(out);
    w.value(v, 0);
}

std::vector<std::uint8_t> Amf3::encode(const Value& v) {
    std::vector<std::uint8_t> out;
    encode(v, out);
    return out;
}

}  // namespace gld
