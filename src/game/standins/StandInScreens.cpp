/*
 * Forwards the registration call to PlaceStandInMenu and passes back its count.
 */
#include "game/standins/StandInScreens.h"

#include "game/standins/PlaceStandInMenu.h"

namespace gld {

std::size_t StandInScreens::registerMissing() { return PlaceStandInMenu::registerWhereMissing(); }

}  // namespace gld
