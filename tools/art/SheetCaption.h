#pragma once
// The caption under a cell of a review sheet, drawn by the clip runtime itself from a one-field
// clip made here (shared by the art and figure review sheets).
#include <string>

#include "platform/clips/Clip.h"
#include "platform/clips/ClipDocument.h"
#include "platform/render/Bitmap.h"

namespace sheet {

inline void drawCaption(gld::Bitmap& sheet, int x, int y, int width, int height, const std::string& text) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
                            std::to_string(height) + "\"><text id=\"caption\" data-box=\"0 0 " + std::to_string(width) +
                            " " + std::to_string(height) +
                            "\" data-align=\"center\" data-valign=\"middle\" data-wrap=\"false\" "
                            "data-face=\"Albertus-Medium18\" data-size=\"12\" fill=\"#2b1d14\"></text></svg>";
    std::string problem;
    auto doc = gld::ClipDocument::parse(svg, "caption", problem);
    if (!doc) return;
    gld::Clip caption(std::move(doc));
    caption.textField("caption").setText(text);
    caption.draw(sheet, gld::ClipMatrix::translation(x, y));
}

}  // namespace sheet
