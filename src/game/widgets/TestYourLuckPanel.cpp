#include "game/widgets/TestYourLuckPanel.h"

namespace gld {

void TestYourLuckPanel::install() {}

}  // namespace gld
