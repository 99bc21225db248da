#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/contests/MagicCupsMenu.h"
#include "platform/display/Sprite.h"

namespace gld {
namespace {

// The cups' depth order, as the screen sorts its cups every frame: lower on the table in front;
// in one row the left cup in front; cups in the same place keep their order.
TEST(MagicCupsDepth, LowerCupsComeInFrontAndInARowTheLeftOne) {
    struct Row {
        const char* what;
        std::vector<std::pair<double, double>> places;  // cup 0, 1, 2: (x, y)
        std::vector<std::string> backToFront;
    };
    const Row rows[] = {
        {"three rows", {{150, 400}, {400, 250}, {650, 350}}, {"cup1", "cup2", "cup0"}},
        {"one row", {{150, 400}, {400, 400}, {650, 400}}, {"cup2", "cup1", "cup0"}},
        {"two share a place", {{400, 350}, {400, 350}, {150, 250}}, {"cup2", "cup0", "cup1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto cups = std::make_shared<Sprite>();
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            auto c = std::make_shared<Sprite>();
            c->setName("cup" + std::to_string(i));
            c->setPosition(r.places[i].first, r.places[i].second);
            cups->addChild(c);
        }
        cups->sortChildren(&MagicCupsMenu::sortOnY);
        std::vector<std::string> order;
        for (const auto& c : cups->children()) order.push_back(c->name());
        EXPECT_EQ(order, r.backToFront);
    }
}

}  // namespace
}  // namespace gld
