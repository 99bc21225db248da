#include "game/widgets/MiniText.h"

namespace gld {

void MiniText::install() {}

}  // namespace gld
