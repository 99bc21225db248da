#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Value.h"

namespace gld {

// The rules of a drop on the Items and Entourage pages, apart from the icons that show them: what
// a released icon does (swap, sale, move or home), a sale's price and the inventory's change.
class InventoryDrops {
public:
    static constexpr double kReach = 40;
    // The sale point lies this far left of and above the trash can's position.
    static constexpr double kTrashOffset = 20;
    static constexpr int kTopBar = 5;

    struct Point {
        double x = 0;
        double y = 0;
    };
    struct Icon {
        int slot = 0;  // the slot the icon rests on
        Point at;      // where it is now
    };
    enum class Kind { Swap, Sale, Move, Home };
    struct Outcome {
        Kind kind = Kind::Home;
        int other = -1;  // Swap: the index (into the icons) of the icon changing places
        int slot = -1;   // Move: the slot receiving the icon
    };

    // Decides the drop of icons[dragged]. `slots` holds each slot's position (none where the page
    // has no mark); `openCount` top-bar slots are open; `lastSlot` is the kind's inventory maximum.
    static Outcome decide(const std::vector<Icon>& icons, std::size_t dragged,
                          const std::vector<std::optional<Point>>& slots, int openCount, int lastSlot, Point trash);
    // A slot can receive an icon: open in the top bar, or in the backpack.
    static bool slotIsOpen(int slot, int openCount) { return slot >= kTopBar || (slot >= 0 && slot < openCount); }

    // The gold an entry sells for: a battle item its value × 125 × its quantity, a follower half
    // its value rounded up; capped to the int range, nought for an entry without numbers.
    static std::int32_t salePrice(const Value& entry);
    // Exchanges two slots of an inventory list (growing it with empty slots as needed).
    static void exchange(Value& inventory, int a, int b);
    // Empties one slot.
    static void clear(Value& inventory, int slot);

    // The equipped-slot maximum as the page draws it: 1 to 5.
    static int openCount(double stored);
};

}  // namespace gld
