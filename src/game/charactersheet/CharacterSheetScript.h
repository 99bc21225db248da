#pragma once

namespace gld {

// Registers the character sheet's reach for scripted play: on the sheet, changePage(page) and
// changeCharacter(record); and characterSheet.openOnOpponent(record), which sets what the face-off's
// "My enemy" sets before it opens the sheet (the opponent, viewVillain and the page memory "Stats").
void registerCharacterSheetScript();

}  // namespace gld
