/*
 * Draws a mouth id through the shared randomBetween helper, ends included.
 */
#include "game/characters/Mouth.h"

#include "game/core/snippets.h"

namespace gld {

int Mouth::getRandomMouth() { return snippets::randomBetween(1, count); }

}  // namespace gld
