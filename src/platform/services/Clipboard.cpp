/*
 * Text going in and text coming out pass through the same size limit, and the store is chosen anew
 * on each call, so text kept in the process's own string is not carried over once SDL's video
 * starts.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

#include <memory>

#include "platform/base/Trace.h"

namespace gld {
namespace {

std::string& ownClipboard() {
    static std::string text;
    return text;
}

std::string capped(std::string_view text) {
    if (text.size() <= Clipboard::kMaxBytes) return std::string(text);
    // The text is longer than kMaxBytes here, so text[end], the first byte left out, exists.
    std::size_t end = Clipboard::kMaxBytes;
    // Back to the start of a character, so the cut never splits one.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    Trace::once("clipboard: text of " + std::to_string(text.size()) + " bytes was cut to " + std::to_string(end));
    return std::string(text.substr(0, end));
}

bool sdlVideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::text() {
    if (!sdlVideoUp()) return ownClipboard();
    struct SdlFree {
        void operator()(char* p) const { SDL_free(p); }
    };
    // SDL's buffer must be released with SDL_free, so this pointer owns it until capped has copied
    // the text.
    std::unique_ptr<char, SdlFree> got(SDL_GetClipboardText());
    if (!got) return {};
    return capped(got.get());
}

void Clipboard::setText(std::string_view text) {
    const std::string t = capped(text);
    if (!sdlVideoUp()) {
        ownClipboard() = t;
        return;
    }
    if (SDL_SetClipboardText(t.c_str()) != 0)
        Trace::line(std::string("clipboard: cannot set the text: ") + SDL_GetError());
}

}  // namespace gld
