#include <gtest/gtest.h>

#include "game/menu/BaseMenu.h"
#include "platform/display/Sprite.h"
#include "platform/values/Value.h"

namespace gld {
namespace {

// A picture that carries a display filter (a reflection under it), as the field interface shows it.
class Reflected : public Sprite {
public:
    std::vector<std::string> fieldNames() const override {
        std::vector<std::string> names = Sprite::fieldNames();
        names.push_back("filter");
        return names;
    }
    std::optional<Value> getField(std::string_view name) const override {
        if (name == "filter") return filter;
        return Sprite::getField(name);
    }
    bool setField(std::string_view name, const Value& v) override {
        if (name != "filter") return Sprite::setField(name, v);
        filter = v;
        ++writes;
        return true;
    }
    Value filter = Value("reflection");
    int writes = 0;
};

TEST(ReflectionRemovalTest, TheTargetsFilterGoesAndAnObjectWithoutOneIsLeftAlone) {
    Reflected pool;
    pool.setAlpha(0.5);
    BaseMenu::removeReflectionFrom(pool);
    EXPECT_TRUE(pool.filter.isNull());
    EXPECT_EQ(pool.writes, 1);
    EXPECT_EQ(pool.alpha(), 0.5);          // only the filter
    BaseMenu::removeReflectionFrom(pool);  // none left: nothing is written
    EXPECT_EQ(pool.writes, 1);

    Sprite plain;  // our display objects carry no filter
    plain.setName("water");
    BaseMenu::removeReflectionFrom(plain);
    EXPECT_EQ(plain.name(), "water");
    EXPECT_FALSE(plain.getField("filter"));
}

}  // namespace
}  // namespace gld
