#pragma once

namespace gld {

// The ids of the drawn effects (struct SpecialFX): effect n is the clip class "SpecialFXMC_<n>".
// 6 and 8 have none.
struct SpecialFX {
    static constexpr int REAL_EXPLOSION = 1;
    static constexpr int TAUNT_CIRCLE = 2;
    static constexpr int MISS_CLOUD = 3;
    static constexpr int FIREWORK_1 = 4;
    static constexpr int CARTOON_EXPLOSION = 5;
    static constexpr int ICE_SPARKLE = 7;
    static constexpr int ORANGE_FLARE = 9;
    static constexpr int ARMOUR_CLOUD = 10;
    static constexpr int ARROW_TRAIL = 11;
    static constexpr int FIREWORK_2 = 12;
    static constexpr int FIREWORK_3 = 13;
};

}  // namespace gld
