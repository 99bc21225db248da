#include "game/widgets/ProTipBox.h"

namespace gld {

void ProTipBox::install() {}

}  // namespace gld
