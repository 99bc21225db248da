/*
 * Opens a font file through SDL_ttf at a fixed size and style and answers questions about its
 * measurements. open takes a share of the library before it touches the file and stores that share
 * in the font. Members are destroyed in reverse order, so the TTF_Font is closed before SDL_ttf
 * can shut down.
 */
#include "platform/text/TtfFont.h"

#include <string>
#include <system_error>

#include "platform/base/Trace.h"

namespace gld {

void TtfFont::Closer::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

std::shared_ptr<TtfFont> TtfFont::open(const std::filesystem::path& file, int pixelSize, int outlinePixels,
                                       bool embolden) {
    auto library = TtfLibrary::acquire();
    if (!library) return nullptr;
    std::error_code ec;
    // With an error_code this overload reports failure without throwing, so a path that cannot be
    // examined counts as missing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Trace::once("fonts: font file " + file.string() + " is missing");
        return nullptr;
    }
    TTF_Font* raw = TTF_OpenFont(file.c_str(), pixelSize);
    if (!raw) {
        Trace::once("fonts: cannot open font file " + file.string() + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    std::shared_ptr<TtfFont> font(new TtfFont());  // the constructor is private
    font->library_ = std::move(library);
    font->font_.reset(raw);
    font->pixelSize_ = pixelSize;
    font->outline_ = outlinePixels;
    // Set before the font is handed out, since boldness and outline change the widths it measures.
    TTF_SetFontHinting(raw, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(raw, 1);
    if (embolden) TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    if (outlinePixels > 0) TTF_SetFontOutline(raw, outlinePixels);
    return font;
}

int TtfFont::height() const { return TTF_FontHeight(font_.get()); }

int TtfFont::lineSkip() const { return TTF_FontLineSkip(font_.get()); }

int TtfFont::textWidth(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    const std::string text(utf8);  // SDL_ttf reads up to a NUL
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font_.get(), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace gld
