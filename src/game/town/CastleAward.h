#pragma once
#include <string>

namespace gld {

class CharacterObject;

// What the castle shows and does to the record: an award while a piece is waiting
// (castlePieceEarnt), else a visit. An award raises castlePieces by one, never past 16: an award
// with the castle already complete shows the last award's heading and the whole castle, the count
// unchanged. A count outside 0..16 is traced and read as the nearest end.
struct CastleAward {
    static constexpr int kPieces = 16;

    struct Page {
        bool award = false;
        int oldPieces = 0;        // the background castle's frame (0: hidden)
        int newPieces = 0;        // the new castle picture's frame on an award
        std::string firstLetter;  // the heading's decorated letter
        std::string heading;      // the rest of the heading
        std::string text;
        bool firstPiece = false;  // GET_FIRST_CASTLE_PIECE
        bool lastPiece = false;   // GET_LAST_CASTLE_PIECE
    };

    // Works the page out; on an award the record's count rises.
    static Page open(CharacterObject& knight);
};

}  // namespace gld
