#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/text/TtfLibrary.h"

namespace gld {

// One SDL_ttf font opened at one pixel size, outline width and boldness.
class TtfFont {
public:
    // nullptr, with a trace naming the file, when the file is missing or no font.
    static std::shared_ptr<TtfFont> open(const std::filesystem::path& file, int pixelSize, int outlinePixels,
                                         bool embolden);

    TTF_Font* handle() const { return font_.get(); }
    int pixelSize() const { return pixelSize_; }
    int outlinePixels() const { return outline_; }
    int height() const;    // ascent to descent, outline included
    int lineSkip() const;  // from one baseline to the next
    // Width of a line of well-formed UTF-8 in pixels, 0 for an empty text or on failure.
    int textWidth(std::string_view utf8) const;

private:
    struct Closer {
        void operator()(TTF_Font* f) const;
    };
    TtfFont() = default;

    std::shared_ptr<TtfLibrary> library_;  // declared first: outlives the font
    std::unique_ptr<TTF_Font, Closer> font_;
    int pixelSize_ = 0;
    int outline_ = 0;
};

}  // namespace gld
