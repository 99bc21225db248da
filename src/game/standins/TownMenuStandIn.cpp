/*
 * Saves the knight through the save service when drawn, if that service still exists.
 */
#include "game/standins/TownMenuStandIn.h"

#include "game/saves/amfPHP.h"

namespace gld {

void TownMenuStandIn::drawScreen() {
    section = "townMenu";
    if (auto amf = context().saves.lock()) amf->saveCharacter();
}

}  // namespace gld
