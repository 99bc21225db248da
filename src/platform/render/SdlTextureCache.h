#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace gld {

// What an SdlRenderer keeps for one TextureSource, held in the source's `backendHandle`: up to two
// SDL textures (premultiplied pixels for exact blending, straight pixels for SDL's built-in modes),
// each with the source version it holds. The textures are destroyed with the cache while their
// renderer lives; once the renderer is gone SDL has already freed them and the cache only forgets.
class SdlTextureCache {
public:
    struct TextureDeleter {
        std::weak_ptr<SDL_Renderer> owner;
        void operator()(SDL_Texture* t) const {
            if (t && !owner.expired()) SDL_DestroyTexture(t);
        }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

    struct Slot {
        TexturePtr texture;
        int width = 0, height = 0;
        bool target = false;            // made with SDL_TEXTUREACCESS_TARGET
        std::uint64_t version = ~0ull;  // source version uploaded (~0: none yet)
        int scaleMode = -1;             // SDL_ScaleMode last set (-1: none yet)
    };

    explicit SdlTextureCache(const std::shared_ptr<SDL_Renderer>& owner) : owner_(owner) {}
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // True when the cache was made by this (living) renderer; an address reused by a later renderer
    // does not match, because the weak link to the old one has expired.
    bool ownedBy(const std::shared_ptr<SDL_Renderer>& renderer) const {
        auto o = owner_.lock();
        return o && o == renderer;
    }
    std::weak_ptr<SDL_Renderer> owner() const { return owner_; }

    Slot premultiplied;
    Slot straight;

private:
    std::weak_ptr<SDL_Renderer> owner_;
};

}  // namespace gld
