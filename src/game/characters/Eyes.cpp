/*
 * Picks an eye id from 1 to count, both ends included.
 */
#include "game/characters/Eyes.h"

#include "game/core/snippets.h"

namespace gld {

int Eyes::getRandomEye() { return snippets::randomBetween(1, count); }

}  // namespace gld
