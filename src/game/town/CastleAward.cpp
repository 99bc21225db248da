/*
 * Works out the castle page from the knight's record and, on an award, raises his count of pieces
 * as the last step. The old count is copied before that, so the page holds both frames.
 * castlePieceEarnt is left set: opening again before the caller clears it would award another
 * piece.
 */
#include "game/town/CastleAward.h"

#include <algorithm>

#include "game/characters/CharacterObject.h"
#include "platform/base/Trace.h"

namespace gld {

CastleAward::Page CastleAward::open(CharacterObject& k) {
    if (k.castlePieces < 0 || k.castlePieces > kPieces) {
        Trace::line("castle: " + std::to_string(k.castlePieces) + " pieces is not a castle; read as the nearest");
        // The mended count is written back to the record, so the frame numbers below start from a
        // valid value.
        k.castlePieces = std::clamp(k.castlePieces, 0, kPieces);
    }
    Page p;
    p.award = k.castlePieceEarnt;
    p.oldPieces = k.castlePieces;
    if (!p.award) {
        p.firstLetter = "T";
        p.heading = "he Castle";
        p.text = k.castlePieces == 0
                     ? "You do not yet own a castle. Win your first tournament and this plot of land will be yours."
                     : "Welcome to your estate, " + k.characterName +
                           ".\n\nEvery time you win a tournament, your castle will grow in size.";
        return p;
    }
    p.firstLetter = "W";
    p.heading = "elcome to your new castle!";
    p.text =
        "To honour your first tournament victory and welcome you to the land-owning class, the King has "
        "granted you this estate and commissioned a small keep to be built here. Keep winning tournaments and "
        "your castle will grow in size.";
    // Counts before the rise decide the wording: 0 is the first piece, 1 to 14 are growth, and 15
    // or 16 give the completed castle.
    if (k.castlePieces == 0) {
        p.firstPiece = true;
    } else if (k.castlePieces + 1 >= kPieces) {
        p.firstLetter = "H";
        p.heading = "uzzah!";
        p.text = "Your castle is complete!";
        p.lastPiece = true;
    } else {
        p.firstLetter = "T";
        p.heading = "he estate has grown in size!";
        p.text = "To honour your grand victory in the tournament, the King has built a new section for your castle.";
    }
    k.castlePieces = std::min(k.castlePieces + 1, kPieces);
    p.newPieces = k.castlePieces;
    return p;
}

}  // namespace gld
