#include "game/widgets/AchievementBox.h"

namespace gld {

void AchievementBox::install() {}

}  // namespace gld
