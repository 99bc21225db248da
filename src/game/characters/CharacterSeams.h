#pragma once

namespace gld {

// Fills the catalogue's and the clock's calls into the knight's record: the player's fields the
// catalogue reads (tomeOfKnowledge::readPlayerField); the clock's record updates of addHours,
// addDays and setupDay, its changeHunger and changeFatigue and its new horses for the stable
// (tomeOfTime::seams); and the legends' kit and recomputation (tomeOfZuvuzes::seams, so getZuvuze
// fills a record as the legend). Run once at start-up, after the tomes are set up; running it
// again changes nothing.
void installCharacterSeams();

}  // namespace gld
