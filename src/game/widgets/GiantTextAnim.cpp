#include "game/widgets/GiantTextAnim.h"

namespace gld {

void GiantTextAnim::install() {}

}  // namespace gld
