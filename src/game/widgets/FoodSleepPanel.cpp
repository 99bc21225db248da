#include "game/widgets/FoodSleepPanel.h"

namespace gld {

void FoodSleepPanel::install() {}

}  // namespace gld
