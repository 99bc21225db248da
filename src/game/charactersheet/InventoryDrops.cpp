/*
 * Decides what a released inventory icon does and carries out the matching changes on the
 * inventory list. The decision works on positions and slot numbers alone and changes nothing; the
 * caller reads the outcome and then applies a swap, a sale or a move itself. The list helpers edit
 * the array inside the passed Value in place and ignore bad slots or a value that is no array.
 */
#include "game/charactersheet/InventoryDrops.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/snippets.h"

namespace gld {
namespace {

bool within(InventoryDrops::Point a, InventoryDrops::Point b) {
    return snippets::findDistance(a.x, a.y, b.x, b.y) <= InventoryDrops::kReach;
}

// Damaged entries count as nought: no object, no numeric field or a number that is not finite all
// give 0, so the price arithmetic needs no checks of its own.
double numberIn(const Value& entry, std::string_view field) {
    if (!entry.isObject()) return 0;
    const Value v = entry.get(field);
    if (!v.isNumber()) return 0;
    const double d = v.toNumber();
    return std::isfinite(d) ? d : 0;
}

}  // namespace

// The order of the three tests is the rule: an icon in reach wins over the trash can, and the can
// wins over a slot. An outcome of Home is the default when nothing is in reach.
InventoryDrops::Outcome InventoryDrops::decide(const std::vector<Icon>& icons, std::size_t dragged,
                                               const std::vector<std::optional<Point>>& slots, int openCount,
                                               int lastSlot, Point trash) {
    if (dragged >= icons.size()) return {};
    const Point at = icons[dragged].at;
    // 1. Swap: the other icons by slot, from the first slot up.
    int best = -1;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (i == dragged || !within(icons[i].at, at)) continue;
        // Among several icons in reach the lowest slot wins, not the nearest icon: with slots 7
        // and 3 both in reach, the icon on 3 is swapped.
        if (best < 0 || icons[i].slot < icons[static_cast<std::size_t>(best)].slot) best = static_cast<int>(i);
    }
    if (best >= 0) return {Kind::Swap, best, -1};
    // 2. Sale at the trash can.
    if (within(at, {trash.x - kTrashOffset, trash.y - kTrashOffset})) return {Kind::Sale, -1, -1};
    // 3. Move to an open slot.
    const int last = std::min<int>(lastSlot, static_cast<int>(slots.size()) - 1);
    // The size is cast to int before 1 is taken off, so an empty slot list gives -1 and the loop
    // does not run.
    for (int s = 0; s <= last; ++s) {
        const auto& place = slots[static_cast<std::size_t>(s)];
        if (!place || !slotIsOpen(s, openCount) || !within(*place, at)) continue;
        return {Kind::Move, -1, s};
    }
    return {};
}

// A battle item of value 2 and quantity 3 sells for 2 × 125 × 3 = 750; any other entry of value 7
// sells for 3.5 rounded up, 4.
std::int32_t InventoryDrops::salePrice(const Value& entry) {
    const double value = numberIn(entry, "itemValue");
    double price = 0;
    if (entry.isObject() && entry.get("invType").isString() && entry.get("invType").asString() == "battle")
        price = value * 125 * numberIn(entry, "currentQty");
    else price = std::ceil(value * 0.5);
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (!std::isfinite(price)) return 0;
    // The clamp has to come before the cast, since converting a double outside the int range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(std::trunc(price), kMin, kMax));
}

void InventoryDrops::exchange(Value& inventory, int a, int b) {
    ArrayData* list = inventory.arrayData();
    if (!list || a < 0 || b < 0 || a == b) return;
    const auto need = static_cast<std::size_t>(std::max(a, b)) + 1;
    // A list may be shorter than the page's slots, so it is filled with nulls up to the higher
    // slot before the swap.
    if (list->dense.size() < need) list->dense.resize(need, Value::null());
    std::swap(list->dense[static_cast<std::size_t>(a)], list->dense[static_cast<std::size_t>(b)]);
}

// The slot is set to null and not erased, so the later entries keep their slot numbers.
void InventoryDrops::clear(Value& inventory, int slot) {
    ArrayData* list = inventory.arrayData();
    if (!list || slot < 0 || static_cast<std::size_t>(slot) >= list->dense.size()) return;
    list->dense[static_cast<std::size_t>(slot)] = Value::null();
}

// The fraction is dropped before clamping: 3.9 opens 3 slots, 0 opens 1 and 9 opens 5.
int InventoryDrops::openCount(double stored) {
    if (!std::isfinite(stored)) return 1;
    return std::clamp(static_cast<int>(stored), 1, kTopBar);
}

}  // namespace gld
