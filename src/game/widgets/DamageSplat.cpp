#include "game/widgets/DamageSplat.h"

namespace gld {

void DamageSplat::install() {}

}  // namespace gld
