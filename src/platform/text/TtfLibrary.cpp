/*
 * Starts SDL_ttf on demand and stops it when the last holder lets go.
 */
#include "platform/text/TtfLibrary.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/base/Trace.h"

namespace gld {

std::shared_ptr<TtfLibrary> TtfLibrary::acquire() {
    // Weak, so it does not keep the library running by itself; after a shutdown the next call
    // starts it again.
    static std::weak_ptr<TtfLibrary> running;
    if (auto lib = running.lock()) return lib;
    if (TTF_Init() != 0) {
        Trace::once(std::string("fonts: SDL_ttf would not start (") + TTF_GetError() + "); text draws nothing");
        return nullptr;
    }
    std::shared_ptr<TtfLibrary> lib(new TtfLibrary());  // the constructor is private
    running = lib;
    return lib;
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

}  // namespace gld
