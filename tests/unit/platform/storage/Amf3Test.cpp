/*
 * Tests the AMF3 writer and reader against fixed byte sequences and against each other. Values
 * that encode produces are compared byte for byte and decoded again; forms that encode does not
 * produce here are given as bytes and compared as JSON. The rest feeds decode cut, altered, random
 * and over-nested data, where the result must be either a value or an error with a text. everyKind
 * supplies the large sample that the round trip, truncation and bit-flip tests share.
 */
#include "platform/storage/Amf3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/values/Json.h"
#include "platform/values/ValueCompare.h"

namespace gld {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns bytes into text such as "04 81 00", so that a failed comparison shows readable bytes. The
// upper four bits pick the first digit and the lower four the second.
std::string hex(const Bytes& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::uint8_t x : b) {
        if (!s.empty()) s += ' ';
        s += digits[x >> 4];
        s += digits[x & 15];
    }
    return s;
}

// Sets the members in the order given, which the expected bytes and JSON below rely on. An empty
// class name makes the object anonymous.
Value obj(std::initializer_list<std::pair<const char*, Value>> members, std::string cls = {}) {
    Value o = Value::object(std::move(cls));
    for (const auto& [k, v] : members) o.set(k, v);
    return o;
}

// Values whose bytes the format fixes, both ways.
TEST(Amf3, WritesAndReadsTheFormatsBytes) {
    Value hi("hi");
    Value a1 = obj({{"a", Value(1)}});
    // A list with both an indexed and a named part. Its named members are written first and closed
    // by an empty name (0x01), and the indexed values follow.
    Value mixed = Value::array({Value(1)});
    mixed.set("k", Value("v"));
    struct Case {
        const char* what;
        Value v;
        Bytes bytes;
    };
    // Integers take seven bits a byte with the top bit meaning that more follow, so 0x80 is 81 00.
    // A fourth byte carries eight bits: 80 C0 80 00 is 0x40 << 15, or 0x200000. Lengths are
    // doubled plus one, so "hi" has 05; an even number is a reference, so the repeated "hi" is 00.
    // Object header 0B means traits given in place, dynamic, no sealed members, and 01 refers back
    // to the first traits.
    const Case cases[] = {
        {"undefined", Value(), {0x00}},
        {"null", Value::null(), {0x01}},
        {"false", Value(false), {0x02}},
        {"true", Value(true), {0x03}},
        {"0", Value(0), {0x04, 0x00}},
        {"0x7F", Value(0x7F), {0x04, 0x7F}},
        {"0x80", Value(0x80), {0x04, 0x81, 0x00}},
        {"0x3FFF", Value(0x3FFF), {0x04, 0xFF, 0x7F}},
        {"0x4000", Value(0x4000), {0x04, 0x81, 0x80, 0x00}},
        {"0x1FFFFF", Value(0x1FFFFF), {0x04, 0xFF, 0xFF, 0x7F}},
        {"0x200000", Value(0x200000), {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {"2^28-1", Value(0x0FFFFFFF), {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {"-1", Value(-1), {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"-2^28", Value(-(1 << 28)), {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {"0.5", Value(0.5), {0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}},
        {"1.0 stays a double", Value(1.0), {0x05, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"empty text", Value(""), {0x06, 0x01}},
        {"text", hi, {0x06, 0x05, 'h', 'i'}},
        {"repeated text by reference, the empty one never",
         Value::array({hi, Value("hi"), Value(""), Value("")}),
         {0x09, 0x09, 0x01, 0x06, 0x05, 'h', 'i', 0x06, 0x00, 0x06, 0x01, 0x06, 0x01}},
        {"anonymous dynamic object", a1, {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
        {"traits and member names by reference",
         Value::array({a1, obj({{"a", Value(2)}})}),
         {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x01, 0x00, 0x04, 0x02, 0x01}},
        {"named class", obj({}, "P"), {0x0A, 0x0B, 0x03, 'P', 0x01}},
        {"mixed list", mixed, {0x09, 0x03, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x04, 0x01}},
        {"byte array", Value::bytes({1, 2}), {0x0C, 0x05, 0x01, 0x02}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(Amf3::encode(c.v)), hex(c.bytes)) << c.what;
        Amf3::Decoded d = Amf3::decode(c.bytes);
        ASSERT_TRUE(d) << c.what << ": " << d.error;
        EXPECT_TRUE(deepEquals(*d.value, c.v)) << c.what << ": " << toJson(*d.value);
        // The count of consumed bytes shows that the reader stopped exactly at the end of the
        // value.
        EXPECT_EQ(d.consumed, c.bytes.size()) << c.what;
    }
}

TEST(Amf3, IntegersOutsideTwentyNineBitsAreWrittenAsDoubles) {
    // The first two lie just outside the range of -2^28 to 2^28 - 1. 2^53 is still exact as a
    // double, so the comparison below can be strict.
    const std::int64_t cases[] = {1 << 28, -(1 << 28) - 1, 2147483647, -4294967296LL, std::int64_t{1} << 53};
    for (std::int64_t i : cases) {
        Bytes b = Amf3::encode(Value(i));
        ASSERT_EQ(b[0], 0x05) << i;
        Amf3::Decoded d = Amf3::decode(b);
        ASSERT_TRUE(d->isDouble());
        EXPECT_EQ(d->asDouble(), static_cast<double>(i));
    }
    // 41B is the biased exponent 1051, and 1051 - 1023 = 28 with an empty fraction gives 2^28.
    EXPECT_EQ(hex(Amf3::encode(Value(1 << 28))), "05 41 B0 00 00 00 00 00 00");
}

TEST(Amf3, ReadsWhatOtherWritersMayUse) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* json;
    };
    // Header 23 is two sealed members (2 << 4) with traits in place; 2B adds the dynamic flag, so
    // named members follow the sealed values. Reference 02 means index 1, because the list around
    // it took index 0 before its contents were read. Dates take a place in the same table.
    const Case cases[] = {
        {"sealed traits, then a traits reference",
         {0x09, 0x05, 0x01, 0x0A, 0x23, 0x03, 'P',  0x03, 'x',  0x03, 'y',
          0x04, 0x01, 0x04, 0x02, 0x0A, 0x01, 0x04, 0x03, 0x04, 0x04},
         R"([{"x":1,"y":2},{"x":3,"y":4}])"},
        {"sealed and dynamic members",
         {0x0A, 0x2B, 0x03, 'P', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02, 0x03, 'z', 0x04, 0x03, 0x01},
         R"({"x":1,"y":2,"z":3})"},
        {"an object reference",
         {0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02},
         R"([{"a":1},{"a":1}])"},
        {"a repeated member takes the later value",
         {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x00, 0x04, 0x02, 0x01},
         R"({"a":2})"},
        {"date as milliseconds", {0x08, 0x01, 0x42, 0x77, 0x48, 0x76, 0xE8, 0x00, 0x00, 0x00}, "1600000000000"},
        {"date by reference", {0x09, 0x05, 0x01, 0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x08, 0x02}, "[1,1]"},
        {"xml as text", {0x0B, 0x07, '<', 'a', '>'}, R"("<a>")"},
        {"xml document as text", {0x07, 0x03, 'x'}, R"("x")"},
        {"vector of int", {0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01}, "[-1,1]"},
        {"vector of uint", {0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, "[4294967295]"},
        {"vector of double", {0x0F, 0x03, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}, "[0.5]"},
        {"vector of objects", {0x10, 0x05, 0x00, 0x03, 'T', 0x04, 0x05, 0x01}, "[5,null]"},
        {"dictionary", {0x11, 0x05, 0x00, 0x06, 0x03, 'k', 0x04, 0x01, 0x04, 0x07, 0x03}, R"({"k":1,"7":true})"},
        {"bytes after the value are ignored", {0x04, 0x05, 0xFF, 0x13}, "5"},
    };
    for (const Case& c : cases) {
        Amf3::Decoded d = Amf3::decode(c.bytes);
        ASSERT_TRUE(d) << c.what << ": " << d.error;
        EXPECT_EQ(toJson(*d.value), c.json) << c.what;
    }
    // The class name does not show in the JSON compared above, so it is checked on its own.
    Amf3::Decoded d = Amf3::decode(Bytes{0x0A, 0x2B, 0x03, 'P', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02, 0x01});
    EXPECT_EQ(d->objectData()->className, "P");
    EXPECT_EQ(Amf3::decode(Bytes{0x04, 0x05, 0xFF, 0x13}).consumed, 2u);
    // JSON cannot tell a shared object from two equal copies, hence the identity check. The index
    // picks the object reference case and has to follow if the cases are reordered.
    Amf3::Decoded shared = Amf3::decode(cases[2].bytes);
    EXPECT_TRUE(shared->at(0).identical(shared->at(1)));
}

Value everyKind() {
    Value shared = obj({{"n", Value(1)}});
    // The positions matter: the shared object stands at 18 and 19, where the round-trip test looks
    // for it. New entries belong after those two, or the indices there must change. The two equal
    // texts exercise string references, and the integers include both ends of the 29-bit range.
    Value list = Value::array({Value(),
                               Value::null(),
                               Value(true),
                               Value(false),
                               Value(0),
                               Value(-1),
                               Value((1 << 28) - 1),
                               Value(-(1 << 28)),
                               Value(0.5),
                               Value(-0.0),
                               Value(std::numeric_limits<double>::infinity()),
                               Value(std::numeric_limits<double>::quiet_NaN()),
                               Value(1e-300),
                               Value(""),
                               Value("h\xC3\xA9llo"),
                               Value("h\xC3\xA9llo"),
                               Value::bytes({0, 255, 7}),
                               Value::bytes({}),
                               shared,
                               shared});
    list.set("named", Value("part"));
    list.set("empty", Value::array());
    Value root = obj({{"list", list},
                      {"typed", obj({{"x", Value(2)}}, "Typed")},
                      {"nested", obj({{"deeper", obj({{"deepest", Value::array({Value("x")})}})}})},
                      {"again", shared}});
    return root;
}

TEST(Amf3, RoundTripsEveryKindExactly) {
    const Value v = everyKind();
    Amf3::Decoded d = Amf3::decode(Amf3::encode(v));
    ASSERT_TRUE(d) << d.error;
    // The list holds a NaN, which == calls unequal even to itself, so the trees are compared with
    // deepEquals.
    EXPECT_TRUE(deepEquals(*d.value, v)) << toJson(*d.value);
    // A part reached twice is still one part.
    const Value list = d.value->get("list");
    EXPECT_TRUE(list.at(18).identical(list.at(19)));
    EXPECT_TRUE(list.at(18).identical(d.value->get("again")));
    // Encoding is deterministic and reuses the buffer it is given.
    Bytes buffer(4096, 0xEE);
    // The buffer starts longer than needed or at least filled with other bytes; any 0xEE left over
    // would make the comparison fail.
    Amf3::encode(v, buffer);
    EXPECT_EQ(buffer, Amf3::encode(v));
}

class Figure : public ValueObject {
public:
    std::string className() const override { return "Figure"; }
    // Not in alphabetical order on purpose of the check below, which expects the members written
    // just as they are listed here.
    std::vector<std::string> fieldNames() const override { return {"b", "a", "c"}; }
    std::optional<Value> getField(std::string_view n) const override {
        if (n == "a") return Value(1);
        // Made anew at every read, and gone once written.
        if (n == "b") return Value::array({Value("x")});
        if (n == "c") return Value::array({Value("y")});
        return std::nullopt;
    }
    bool setField(std::string_view, const Value&) override { return false; }
};

TEST(Amf3, WritesAClassInstanceAsAnAnonymousObjectOfItsFields) {
    auto f = std::make_shared<Figure>();
    // The same instance stands in the list twice, so the second entry must come back as the same
    // object and not as a copy.
    Value twice = Value::array({Value(std::shared_ptr<ValueObject>(f)), Value(std::shared_ptr<ValueObject>(f))});
    Amf3::Decoded d = Amf3::decode(Amf3::encode(twice));
    ASSERT_TRUE(d);
    // "c" must not be written as a reference to "b", whose memory it may reuse.
    EXPECT_EQ(toJson(*d.value), R"([{"b":["x"],"a":1,"c":["y"]},{"b":["x"],"a":1,"c":["y"]}])");
    // The class name "Figure" is not written: a ValueObject comes back as a plain object without a
    // class.
    EXPECT_EQ(d.value->at(0).objectData()->className, "");
    EXPECT_TRUE(d.value->at(0).identical(d.value->at(1)));
}

TEST(Amf3, EveryTruncationIsAnError) {
    const Bytes full = Amf3::encode(everyKind());
    // Covers the prefixes from zero bytes up to all but the last one. The full length is left out,
    // as it decodes.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Amf3::Decoded d = Amf3::decode(std::span(full.data(), n));
        EXPECT_FALSE(d) << "cut at " << n;
        EXPECT_FALSE(d.error.empty());
    }
}

TEST(Amf3, HostileBytesGiveAnError) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Length BF FF FF FF reads as 2^28 - 1, an odd number and so a length in place: 134217727
    // entries where only a few bytes follow. In the self-containing cases, reference 00 names the
    // outer list or object while it is still being read. Header 07 has the externalizable bit set,
    // whose contents only the class itself could interpret.
    const Case cases[] = {
        {"unknown marker", {0x12}},
        {"string reference past the table", {0x06, 0x02}},
        {"object reference past the table", {0x09, 0x00}},
        {"traits reference past the table", {0x0A, 0x05}},
        {"a list that contains itself", {0x09, 0x03, 0x01, 0x09, 0x00}},
        {"an object that contains itself", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01}},
        {"externalizable object", {0x0A, 0x07, 0x03, 'E', 0x00}},
        {"text longer than the data", {0x06, 0xBF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"list longer than the data", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01, 0x01}},
        {"byte array longer than the data", {0x0C, 0xBF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"vector longer than the data", {0x0F, 0xBF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {"dictionary longer than the data", {0x11, 0xBF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x01}},
        {"more sealed members than the data", {0x0A, 0xBF, 0xFF, 0xFF, 0xF3, 0x01}},
        {"a member name that is not a text", {0x0A, 0x0B, 0x01, 0x04}},
    };
    for (const Case& c : cases) {
        Amf3::Decoded d = Amf3::decode(c.bytes);
        EXPECT_FALSE(d) << c.what;
        // The message has to give the position in the data, not just the kind of fault.
        EXPECT_NE(d.error.find("at byte"), std::string::npos) << c.what;
    }
}

TEST(Amf3, NestingIsLimited) {
    // Each level is three bytes: a list marker, a count of one and the empty name that ends the
    // named part. A null sits in the innermost list.
    auto nested = [](int levels) {
        Bytes b;
        for (int i = 0; i < levels; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
        b.push_back(0x01);
        return b;
    };
    // The limit is inclusive: kMaxDepth lists inside each other are read, and one more is refused.
    EXPECT_TRUE(Amf3::decode(nested(Amf3::kMaxDepth)));
    EXPECT_FALSE(Amf3::decode(nested(Amf3::kMaxDepth + 1)));
    EXPECT_FALSE(Amf3::decode(nested(100000)));
    // The writer never writes what the reader would refuse.
    Value deep = Value::null();
    // Wraps the null in 300 lists through the value type, so that the depth rule is tested on the
    // writer's side too.
    for (int i = 0; i < 300; ++i) deep = Value::array({deep});
    EXPECT_TRUE(Amf3::decode(Amf3::encode(deep)));
}

TEST(Amf3, FlippedAndRandomBytesNeverCrash) {
    const Bytes full = Amf3::encode(everyKind());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Flips one bit at a time, so that each marker, length and reference in the sample is
        // damaged in eight ways while the rest stays well formed.
        for (int bit = 0; bit < 8; ++bit) {
            Bytes b = full;
            b[i] ^= static_cast<std::uint8_t>(1 << bit);
            Amf3::Decoded d = Amf3::decode(b);
            // Some flips still give a readable value, for example within a number, so success is
            // allowed; a failure without a text is not.
            EXPECT_TRUE(d || !d.error.empty());
        }
    }
    // The fixed seed gives the same byte sequences on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int n = 0; n < 20000; ++n) {
        Bytes b(gen() % 64);
        // About one byte in twenty is arbitrary and the others lie between 0 and 0x11, the range
        // of the known markers. Plain random bytes would mostly stop at an unknown marker and
        // seldom reach the nested reading.
        for (auto& x : b) x = static_cast<std::uint8_t>(gen() % 20 == 0 ? gen() : gen() % 0x12);
        Amf3::Decoded d = Amf3::decode(b);
        EXPECT_TRUE(d || !d.error.empty());
    }
}

}  // namespace
}  // namespace gld
