#pragma once
#include <cstddef>

namespace gld {

// The stand-ins for screens that routes lead to before those screens are built: the places
// (PlaceStandInMenu: the town, the tavern, the outdoor hub, the tournament map). Each is registered under its screen's name only while no real screen has
// that name; the display root runs this once its screen classes have registered.
class StandInScreens {
public:
    StandInScreens() = delete;
    // Returns how many stand-ins it registered.
    static std::size_t registerMissing();
};

}  // namespace gld
