#pragma once
#include <array>
#include <string_view>

namespace gld {

// Which of the town's six round buttons show at an hour of the clock and a knight's level: the
// level gates as each button is made, then the opening hours (checkShopOpeningHours). The clock
// never shows 24; an hour outside 0..23 is read as the nearest end.
struct TownHours {
    struct Button {
        std::string_view name;   // the button's name, which is the screen's field
        std::string_view label;  // its caption
        std::string_view icon;   // its icon (a ButtonName)
    };
    // In the order they are made, which is the order of the row.
    static const std::array<Button, 6>& buttons();

    // The level gate: whether the button is made visible at all (the Armoury from level 2, the
    // Alchemist from 3, the Adventure from 2, or at level 1 in the small hours 0..5).
    static bool levelAllows(std::string_view name, int level, int hour);
    // The opening hours: whether the hour hides the button.
    static bool hourCloses(std::string_view name, int hour);
    // Both together.
    static bool shown(std::string_view name, int level, int hour) {
        return levelAllows(name, level, hour) && !hourCloses(name, hour);
    }
};

}  // namespace gld
