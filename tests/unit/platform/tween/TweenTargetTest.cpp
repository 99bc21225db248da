/*
 * Checks TweenTarget, a handle that reads and writes numeric properties by name on several kinds
 * of object. One table puts display objects, record classes, plain records, lists and a custom
 * target through the same steps. The other tests cover how numbers are stored, when two targets
 * mean the same object, and who keeps the object alive. A target owns its object until release(),
 * and retain() can take it back only while something else still holds it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenTarget.h"
#include "platform/values/FieldRecord.h"

namespace gld {
namespace {

// A record class with a whole-number field and a real one, as the game's records have.
class Banner : public FieldRecord<Banner> {
public:
    static const FieldTable<Banner>& fieldTable() {
        // Built once, on the first call, and shared by all banners. The strings are the names that
        // a target looks up.
        static const FieldTable<Banner> t =
            FieldTable<Banner>("Banner").field("height", &Banner::height).field("glow", &Banner::glow);
        return t;
    }
    std::int32_t height = 40;
    double glow = 0.25;
};

TEST(TweenTargetTest, ReadsAndWritesEveryKindOfObjectByName) {
    struct Case {
        const char* what;
        std::function<TweenTarget()> make;
        const char* property;
        // readBack differs from written where the field cannot hold the number: 52.9 written to
        // the int32 height reads back as 52, cut and not rounded.
        double initial, written, readBack;
        bool missingIsWritable;  // writing an unknown name adds it (plain records only)
    };
    auto sprite = std::make_shared<Sprite>();
    sprite->setAlpha(0.5);
    auto banner = std::make_shared<Banner>();
    Value record = Value::object();
    record.set("tick", 3);
    Value list = Value::array();
    list.set("offset", 1.5);
    auto store = std::make_shared<std::map<std::string, double>>(std::map<std::string, double>{{"volume", 0.5}});
    const Case cases[] = {
        {"display object", [&] { return TweenTarget(sprite); }, "alpha", 0.5, 0.75, 0.75, false},
        {"record class, whole-number field", [&] { return TweenTarget(banner); }, "height", 40, 52.9, 52, false},
        {"record class, real field", [&] { return TweenTarget(banner); }, "glow", 0.25, 0.5, 0.5, false},
        {"plain record", [&] { return TweenTarget(record); }, "tick", 3, 0.5, 0.5, true},
        {"named member of a list", [&] { return TweenTarget(list); }, "offset", 1.5, -2, -2, true},
        {"custom",
         [&] {
             // The lambdas capture a raw pointer and so add no owner; a captured shared_ptr would
             // keep the map alive as long as they exist. The local store outlives the target here,
             // so the pointer stays valid.
             return TweenTarget::custom(
                 store,
                 [store = store.get()](std::string_view p) -> std::optional<double> {
                     // Uses find because operator[] would add a missing name with the value 0.
                     auto it = store->find(std::string(p));
                     if (it == store->end()) return std::nullopt;
                     return it->second;
                 },
                 [store = store.get()](std::string_view p, double v) {
                     // Checked before the assignment, since operator[] would create the unknown
                     // name and the write would seem to succeed.
                     if (!store->count(std::string(p))) return false;
                     (*store)[std::string(p)] = v;
                     return true;
                 });
         },
         "volume", 0.5, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TweenTarget t = c.make();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.get(c.property), c.initial);
        EXPECT_TRUE(t.set(c.property, c.written));
        EXPECT_EQ(t.get(c.property), c.readBack);
        // This read must come before the write below, which adds the name to a plain record and
        // would make it return 1.
        EXPECT_EQ(t.get("noSuchProperty"), std::nullopt);
        EXPECT_EQ(t.set("noSuchProperty", 1), c.missingIsWritable);
    }

    const TweenTarget none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.get("x"), std::nullopt);
    EXPECT_FALSE(none.set("x", 1));
    EXPECT_EQ(TweenTarget(Value(7)).identity(), nullptr);  // a number is no target
}

TEST(TweenTargetTest, WholeNumberMembersStayWholeWhenTheValueIs) {
    struct Case {
        Value before;
        double written;
        bool isInt;
    };
    // An int member stays int only if the new number is whole and fits. 1e300 is whole but far
    // beyond any standard integer type, so it has to become real.
    const Case cases[] = {
        {Value(10), 20, true},
        {Value(10), 20.5, false},
        {Value(10), 1e300, false},
        {Value(0.5), 2, false},  // a real member stays real
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Value r = Value::object();
        r.set("n", c.before);
        TweenTarget(r).set("n", c.written);
        EXPECT_EQ(r.get("n").isInt(), c.isInt);
        // Shows that the change of type loses nothing: 20.5 forced into an int would read back as
        // 20.
        EXPECT_EQ(r.get("n").toNumber(), c.written);
    }
}

TEST(TweenTargetTest, TheSameObjectHasOneIdentityWhateverItsForm) {
    auto s = std::make_shared<Sprite>();
    std::shared_ptr<DisplayObject> asBase = s;
    // One sprite is reached through three pointer types. Pointers to different bases of an object
    // can hold different addresses, so sameObject() has to see past the form.
    const TweenTarget direct(s), base(asBase), byValue{Value(std::shared_ptr<ValueObject>(s))};
    EXPECT_TRUE(direct.sameObject(base));
    EXPECT_TRUE(direct.sameObject(byValue));
    EXPECT_EQ(byValue.displayObject(), s);  // a value reference to a display object uses its properties
    EXPECT_FALSE(direct.sameObject(TweenTarget(std::make_shared<Sprite>())));

    Value r = Value::object();
    Value copy = r;  // copies share the record
    EXPECT_TRUE(TweenTarget(r).sameObject(TweenTarget(copy)));
    EXPECT_FALSE(TweenTarget(r).sameObject(TweenTarget(Value::object())));
    // Two empty targets do not match, so having no object never counts as sharing one.
    EXPECT_FALSE(TweenTarget().sameObject(TweenTarget()));
}

TEST(TweenTargetTest, HoldsItsObjectUntilReleased) {
    auto s = std::make_shared<Sprite>();
    // Watches the sprite's lifetime without adding an owner.
    std::weak_ptr<Sprite> w = s;
    TweenTarget t(s);
    s.reset();
    ASSERT_FALSE(w.expired());  // held by the target alone
    EXPECT_TRUE(t.set("x", 5));

    TweenTarget copy = t;
    t.release();
    EXPECT_FALSE(w.expired());  // the copy still holds it
    EXPECT_TRUE(t.alive());
    EXPECT_EQ(t.get("x"), 5);  // reachable while someone holds it
    // retain() makes t an owner again, so it needs another release() before clearing the copy can
    // free the sprite.
    EXPECT_TRUE(t.retain());
    t.release();
    copy = TweenTarget();
    EXPECT_TRUE(w.expired());
    EXPECT_FALSE(t.alive());
    EXPECT_FALSE(t.retain());
    EXPECT_FALSE(t.set("x", 1));
    EXPECT_EQ(t.get("x"), std::nullopt);
    EXPECT_EQ(t.displayObject(), nullptr);
    EXPECT_NE(t.identity(), nullptr);  // it still names what it was

    Value r = Value::object();
    TweenTarget rt(r);
    rt.release();  // plain records are always held
    // Drops the test's own reference, so the write below works only if rt kept the record through
    // release().
    r = Value();
    EXPECT_TRUE(rt.set("x", 1));
    EXPECT_EQ(rt.get("x"), 1);
}

}  // namespace
}  // namespace gld
