#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/SpriteSequence.h"
#include "platform/display/Point.h"
#include "platform/render/Bitmap.h"

namespace gld {

// The cells of several sequences packed into one square sheet with a description of its own.
// Each frame is named after its sequence, "_" and a run of the letter a as long as the frame's
// position in the whole list counted from 1 (A_a, A_aa, A_aaa, B_aaaa, …), so a plain text order
// gives the frames back in the order they were packed.
class SpriteSheetHelper {
public:
    // A rectangle to pack: its size in, its position out.
    struct PackedRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    std::optional<Bitmap> spritesheet;
    std::string sparrow_xml;
    std::string pool;  // the first sequence's
    std::vector<SpriteSequence> sprite_sequences;

    // The packed sequences' names, in order (a new list each time).
    std::vector<std::string> sequences() const;

    // Packs every cell of the sequences into one new square sheet. The layout keeps the sequences
    // and their cells until dispose(). Throws std::length_error when the square would be larger
    // than the platform's bitmaps.
    static SpriteSheetHelper consolidateSprites(std::vector<SpriteSequence> sequences);

    // Finds the smallest power-of-two square (from 2 up) the rectangles fit in, writes each one's
    // position and returns the side. Largest area first (of equal areas the wider first), each at
    // the first free place scanning x from the left and, for each x, y from the top; touching
    // rectangles do not overlap. Throws std::length_error past the largest bitmap.
    static int arrange(std::vector<PackedRect>& rects);

    // The cell offset of the first packed sequence of that name.
    std::optional<Point> getOffset(std::string_view sequenceName) const;
    // Frees the cells of every packed sequence and the sheet.
    void dispose();
};

}  // namespace gld
