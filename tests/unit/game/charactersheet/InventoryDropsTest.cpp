/*
 * Checks the rules for dropping an inventory icon apart from any screen. Each drop is settled by
 * decide, which looks at the icons' positions, the slot places, the open top-bar slots and the
 * trash can, and answers with a swap, a move, a sale or a return home. The caller then carries
 * that answer out on the list with exchange or clear. Tables cover single drops, prices and odd
 * lists, and a long random run compares the list with a simple model after every drop.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "game/charactersheet/InventoryDrops.h"

namespace gld {
namespace {

using P = InventoryDrops::Point;
using K = InventoryDrops::Kind;

// The page's slot places: five in the top bar, 23 in rows of eight below (as the art lays them).
std::vector<std::optional<P>> places() {
    std::vector<std::optional<P>> s;
    for (int i = 0; i < 5; ++i) s.emplace_back(P{24.0 + i * 90, 180});
    // Index 5 + k takes column k % 8 and row k / 8. The last one, index 27, has k = 22: column 6,
    // row 2, at (504, 458).
    for (int k = 0; k < 23; ++k) s.emplace_back(P{24.0 + (k % 8) * 80, 298.0 + (k / 8) * 80});
    // The list ends with two entries that have no place, so it is longer than the 28 slots handed
    // to decide.
    s.emplace_back(std::nullopt);
    s.emplace_back(std::nullopt);
    return s;
}
const P kTrash{714, 541};

// Builds an entry with the four fields that the drop and price checks use.
Value item(const char* kind, int num, double qty, double value) {
    Value v = Value::object();
    v.set("invType", Value(kind));
    v.set("itemNum", Value(num));
    v.set("currentQty", Value(qty));
    v.set("itemValue", Value(value));
    return v;
}

TEST(InventoryDropsTest, TheFirstRuleThatAppliesDecides) {
    const auto slots = places();
    struct Case {
        const char* what;
        std::vector<InventoryDrops::Icon> icons;
        int open;
        K kind;
        int other;
        int slot;
    };
    // A swap is tried before a move or a sale. In the "near two icons" row the dragged icon is
    // also close to the empty slot 6 at (104, 298), yet it swaps. There, other is 1, the position
    // of slot 7's icon in the list of icons, not a slot number. Fields that do not apply to the
    // answer stay at -1.
    const Case cases[] = {
        {"onto an open top-bar slot", {{5, {30, 185}}}, 1, K::Move, -1, 0},
        {"onto a locked one", {{5, {114, 180}}}, 1, K::Home, -1, -1},
        {"onto the second once two are open", {{5, {114, 180}}}, 2, K::Move, -1, 1},
        {"onto its own slot", {{5, {26, 300}}}, 1, K::Move, -1, 5},
        {"a little off a backpack slot", {{5, {120, 320}}}, 1, K::Move, -1, 6},
        {"out of reach of any slot", {{5, {700, 200}}}, 1, K::Home, -1, -1},
        {"at the trash can", {{5, {694, 521}}}, 1, K::Sale, -1, -1},
        {"on another icon, swapped before sold", {{5, {690, 520}}, {27, {700, 530}}}, 1, K::Swap, 1, -1},
        {"near two icons: the lower slot wins", {{9, {110, 300}}, {7, {104, 298}}, {5, {107, 299}}}, 1, K::Swap, 1, -1},
        {"off the stage", {{5, {-5000, 9000}}}, 1, K::Home, -1, -1},
    };
    for (const Case& c : cases) {
        // The dragged icon is the last of the list in the "near two" case, the first otherwise.
        const std::size_t dragged = std::string(c.what).rfind("near two", 0) == 0 ? 2 : 0;
        const auto o = InventoryDrops::decide(c.icons, dragged, slots, c.open, 28, kTrash);
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.other, c.other) << c.what;
        EXPECT_EQ(o.slot, c.slot) << c.what;
    }
}

TEST(InventoryDropsTest, PricesFromValueAndQuantity) {
    struct Case {
        Value entry;
        std::int32_t price;
    };
    // Battle items of value 5 fetch 625 each, so five make 3125. Entourage fetches half its value,
    // rounded up: 25 gives 12.5 and so 13. A sum too large for 32 bits stops at the largest one,
    // while an infinite quantity, or an entry that is no item, is worth nothing.
    const Case cases[] = {
        {item("battle", 1, 5, 5), 3125},
        {item("entourage", 2, 1, 50), 25},
        {item("entourage", 1, 1, 25), 13},  // the squire
        {item("entourage", 1, 1, 1), 1},
        {item("battle", 7, 0, 5), 0},
        {item("battle", 7, 1e12, 1e6), std::numeric_limits<std::int32_t>::max()},
        {item("battle", 7, std::numeric_limits<double>::infinity(), 5), 0},
        {Value("a potion"), 0},
        {Value::null(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(InventoryDrops::salePrice(c.entry), c.price) << c.entry.toString();
}

// Counts below one are raised to one and counts above five are lowered to five. NaN compares with
// nothing, so it needs an answer of its own: one slot.
TEST(InventoryDropsTest, OpenCountsAreDrawnWithinOneToFive) {
    EXPECT_EQ(InventoryDrops::openCount(0), 1);
    EXPECT_EQ(InventoryDrops::openCount(3), 3);
    EXPECT_EQ(InventoryDrops::openCount(99), 5);
    EXPECT_EQ(InventoryDrops::openCount(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(InventoryDropsTest, ExchangeAndClearStayInsideTheList) {
    Value list = Value::array({item("battle", 1, 1, 1)});
    // Slot 6 lies past the end of a one-entry list, so the list grows to seven, with nulls in
    // between, before the two change places.
    InventoryDrops::exchange(list, 0, 6);
    ASSERT_EQ(list.length(), 7u);
    EXPECT_TRUE(list.at(0).isNull());
    EXPECT_EQ(list.at(6).get("itemNum").toNumber(), 1);
    // A negative index makes exchange do nothing, and clear does not lengthen the list to reach
    // slot 40; the length stays at seven.
    InventoryDrops::exchange(list, -1, 3);
    InventoryDrops::clear(list, 40);
    EXPECT_EQ(list.length(), 7u);
    InventoryDrops::clear(list, 6);
    EXPECT_TRUE(list.at(6).isNull());
    // A value that is not a list is left as it was, not turned into one.
    Value notAList("x");
    InventoryDrops::exchange(notAList, 0, 1);
    EXPECT_EQ(notAList.asString(), "x");
}

// 1,000 random drops, carried out as the page carries them out, keep the inventory equal to a
// plain model of slots: no item is lost, doubled or moved to a locked slot, and every icon's slot
// holds the icon's item.
TEST(InventoryDropsTest, ARandomRunOfDropsKeepsTheInventoryTrue) {
    const auto slots = places();
    const int open = 2;
    // A fixed seed lets a failing run be repeated.
    std::mt19937 rng(7);
    Value list = Value::array();
    // Zero marks an empty slot in the model. Item numbers start at 100, so no item can be mistaken
    // for one.
    std::vector<int> model(28, 0);
    struct Icon {
        int slot;
        int item;
    };
    std::vector<Icon> icons;
    // These cover an open top-bar slot, the first backpack slot and the last. Filling slot 27 also
    // brings the list to its full 28 entries, so each slot can be compared from the first round
    // on.
    for (int i : {0, 5, 6, 9, 14, 27}) {
        const int n = 100 + i;
        while (list.length() <= static_cast<std::size_t>(i)) list.push(Value::null());
        list.setAt(static_cast<std::size_t>(i), item("battle", n, 1, 1));
        model[static_cast<std::size_t>(i)] = n;
        icons.push_back({i, n});
    }
    std::uniform_real_distribution<double> x(-50, 850), y(100, 650);
    std::uniform_int_distribution<int> pickSlot(0, 27), coin(0, 3);
    for (int round = 0; round < 1000 && !icons.empty(); ++round) {
        const std::size_t d = static_cast<std::size_t>(rng() % icons.size());
        P at{x(rng), y(rng)};
        if (coin(rng) == 0) {  // often aim right at a slot
            // Picks stop at 27, so the slot always has a place and can be dereferenced. Locked
            // slots 2 to 4 are among them, which puts the refusal to the test.
            const auto& s = slots[static_cast<std::size_t>(pickSlot(rng))];
            at = {s->x + 3, s->y - 2};
        }
        std::vector<InventoryDrops::Icon> now;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const auto& s = slots[static_cast<std::size_t>(icons[i].slot)];
            // All icons but the dragged one rest at their slots' places, as they would on the
            // page.
            now.push_back({icons[i].slot, i == d ? at : *s});
        }
        const auto o = InventoryDrops::decide(now, d, slots, open, 28, kTrash);
        switch (o.kind) {
            case K::Swap: {
                auto& other = icons[static_cast<std::size_t>(o.other)];
                // The list and the model are changed while both icons still hold their old slots;
                // the icons trade slots last, since the two lines above read them.
                InventoryDrops::exchange(list, icons[d].slot, other.slot);
                std::swap(model[static_cast<std::size_t>(icons[d].slot)], model[static_cast<std::size_t>(other.slot)]);
                std::swap(icons[d].slot, other.slot);
                break;
            }
            case K::Move:
                ASSERT_TRUE(InventoryDrops::slotIsOpen(o.slot, open));
                InventoryDrops::exchange(list, icons[d].slot, o.slot);
                std::swap(model[static_cast<std::size_t>(icons[d].slot)], model[static_cast<std::size_t>(o.slot)]);
                // Updated last, because the exchange and the model both need the slot the icon
                // came from.
                icons[d].slot = o.slot;
                break;
            case K::Sale:
                InventoryDrops::clear(list, icons[d].slot);
                model[static_cast<std::size_t>(icons[d].slot)] = 0;
                // The icon is erased after its slot has been cleared. Later icons shift down by
                // one, so d must not be used again in this round.
                icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(d));
                break;
            case K::Home: break;
        }
        // The check follows each drop, the ones that send the icon home included, so a failure
        // names the round that caused it.
        for (std::size_t s = 0; s < model.size(); ++s) {
            const Value e = list.at(s);
            const int held = e.isObject() ? static_cast<int>(e.get("itemNum").toNumber()) : 0;
            ASSERT_EQ(held, model[s]) << "slot " << s << " after drop " << round;
            // With two slots open, 2, 3 and 4 are the locked ones.
            if (s < 5 && static_cast<int>(s) >= open) {
                ASSERT_EQ(held, 0) << "a locked slot received an item";
            }
        }
        for (const Icon& i : icons) ASSERT_EQ(model[static_cast<std::size_t>(i.slot)], i.item);
    }
}

}  // namespace
}  // namespace gld
