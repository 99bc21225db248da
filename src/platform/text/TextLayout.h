#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gld {

struct TextLine {
    std::string text;
    int width = 0;  // as the measure gave it
};

// Line breaking, apart from any font so that it can be reasoned about on its own.
class TextLayout {
public:
    using Measure = std::function<int(std::string_view)>;

    // Breaks well-formed text into lines: always at "\n"; and, when maxWidth > 0, wherever the
    // next word would pass maxWidth. A word that is wider than maxWidth on a line of its own is
    // broken between code points, keeping at least one code point a line. The blank at which a
    // line breaks is dropped; blanks inside a line are kept. An empty text is one empty line.
    static std::vector<TextLine> breakLines(std::string_view text, int maxWidth, const Measure& widthOf);
};

}  // namespace gld
