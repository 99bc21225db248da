#include "game/widgets/GotItemBox.h"

namespace gld {

void GotItemBox::install() {}

}  // namespace gld
