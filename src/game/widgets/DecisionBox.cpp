#include "game/widgets/DecisionBox.h"

namespace gld {

void DecisionBox::install() {}

}  // namespace gld
