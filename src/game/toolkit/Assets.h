#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/toolkit/RasterClip.h"
#include "game/toolkit/SkeletonFactory.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/render/Bitmap.h"
#include "platform/values/Value.h"

namespace gld {

// The game's way from a drawn clip to something the display can show, and the start-up set-up of
// its fonts and of the skeleton factory with its part tables. Static: no instances.
//
// The converters ask the texture-pack registry first and rasterise only when the key is free, so
// the first call for a key decides the picture for as long as the key lives: a later call with
// the same key shows that picture again whatever the clip it is given now shows. Callers that
// show varying content put the varying part into the sequence name, or delete the key first.
class Assets {
public:
    // The four faces the game's text fields ask for, bound to the faces the foundation registers.
    struct FontBinding {
        std::string_view glyphImage;    // the embedded glyph picture the face stands for
        std::string_view description;   // its font description
        std::string_view textureField;  // where its texture is held
        std::string_view faceName;      // what the text fields ask for
        std::array<int, 2> sizes;       // sizes the game sets (0: none)
    };
    static const std::array<FontBinding, 4>& fontBindings();
    // Makes sure the four faces are served (registering the font folder if nothing is registered
    // yet); a face that is not registered is traced and drawn with the default face. Returns how
    // many of the four are registered under their own names.
    static int setupFonts();

    // The packed skeleton files, in the order the factory reads them.
    static const std::array<std::string_view, 5>& skeletonFiles();
    // Fills the part tables (PartTextures) and, when the skeletal runtime has installed a maker,
    // makes characterFactory and gives it the five skeleton files. Called once at start-up;
    // later calls change nothing.
    static void setupFactories();
    using FactoryMaker = std::function<std::unique_ptr<SkeletonFactory>()>;
    static void setFactoryMaker(FactoryMaker maker);
    // Null until setupFactories has run with a maker installed.
    static SkeletonFactory* characterFactory();
    // Drops the factory, so that the next setupFactories makes it again (tests; figures built
    // from the old factory keep their armatures and pictures).
    static void resetFactories();

    // An image of the clip under the key (pool, sequence): frames first to last (from 1) are
    // rasterised with a pad of 5 when the key is free; the image shows the pack's first frame,
    // with its pivot at minus the pack's offset (placed at a point, it shows the clip standing
    // with its registration point there), named pool + "_" + sequence, not touchable.
    //
    // Fails with the pools' TextureContextError before the display has its GPU context, and
    // with std::out_of_range for frames beyond the clip's. Art too large for a bitmap gives a
    // trace naming it and an image that shows nothing.
    static std::shared_ptr<Image> convertToImage(RasterClip& mc, std::string_view pool, std::string_view sequence = "",
                                                 int mcFrameFirst = 1, int mcFrameLast = 1);
    // The same, as a frame-animated clip over every frame of the pack at 30 frames a second, not
    // touchable and on no juggler (callers add it where it should play).
    static std::shared_ptr<MovieClip> convertToMovieClip(RasterClip& mc, std::string_view pool,
                                                         std::string_view sequence = "", int mcFrameFirst = 1,
                                                         int mcFrameLast = 1);
    // The same get-or-make on the first frame, but the pack keeps its sheet bitmap, a copy of
    // which is returned (nothing when the pack holds no sheet: it was made by a converter).
    static std::optional<Bitmap> getBitmapData(RasterClip& mc, std::string_view pool, std::string_view sequence = "");
    // A texture of a bitmap in assets/bitmaps/<name>.png, cached by name; a missing or bad file
    // gives a trace and an empty texture.
    static std::shared_ptr<Texture> getTexture(std::string_view name);
    // A sound from a table that nothing fills: throws std::out_of_range "Sound not found: " + name.
    static Value getSound(std::string_view name);

private:
    static bool ensurePack(RasterClip& mc, std::string_view pool, std::string_view sequence, int first, int last,
                           bool keepSheet);
};

}  // namespace gld
