#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/RasterClip.h"
#include "game/toolkit/SpriteSequence.h"
#include "game/toolkit/SpriteSheetHelper.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/Bitmap.h"
#include "platform/values/Value.h"

namespace gld {

// One texture made from a rasterised drawn clip (one frame, or a run of frames on a sheet), the
// atlas that names its frames and the offset that puts the picture back where the clip had it.
//
// Every pack of the game lives in one registry under a key of two texts: the pool (who owns it: a
// screen's section name, or a widget's fixed pool such as "OverlayPanel") and the sequence (the
// picture within the pool). The first pack registered under a key wins and stays until its key
// or pool is deleted; the registry never drops or replaces a pack by itself.
//
// Pictures made from a pack share its texture and keep it alive: deleting a pool lets go of the
// pack's hold, and the pixels go once the last image showing them has gone.
class TexturePack {
public:
    // Owner and picture parts of the key.
    std::string pool;
    std::string sequence;
    // The uploaded sheet; none once turned into a render texture.
    std::shared_ptr<Texture> texture;
    // Only for packs made by fromBitmapData with asRenderTexture.
    std::shared_ptr<RenderTexture> render_texture;
    // The frames of `texture`, for every pack made from a sequence.
    std::shared_ptr<TextureAtlas> atlas;
    // The top-left corner of every cell, in the clip's units relative to its registration point.
    Point offset;
    // The union of the frames' bounds, rounded up, without the pad (packs of one sequence only).
    double source_width = 0;
    double source_height = 0;
    // For callers; the game never sets it.
    Value metadata;
    // The sheet in main memory: held only until the upload unless its maker asked to retain it.
    std::optional<Bitmap> spritesheet;
    // The atlas description of the sheet.
    std::string sparrow_xml;
    // The layout of several sequences on one sheet, for packs made by createFromHelper.
    std::optional<SpriteSheetHelper> helper;
    bool isHelper() const { return helper.has_value(); }

    // Mip levels, and sheets sent through the compressed-texture writer. Nothing in the game sets
    // either: every pack is a plain upload, one texture pixel per stage unit. (The display tree's
    // textures carry no mip levels, so generate_mipmaps only reaches the compressed containers.)
    static bool generate_mipmaps;
    static bool generate_atf;

    // Textures can be made only once the display framework has its GPU context; until then every
    // upload is traced and refused with TextureContextError. The shell display says when.
    static void setContextReady(bool ready);
    static bool contextReady();

    // ---- registry ----
    // The first pack whose pool and sequence both match; with an empty sequence, when no pack of
    // the pool has an empty sequence, the pool's first pack. Null when there is none.
    static std::shared_ptr<TexturePack> getTexturePack(std::string_view pool, std::string_view sequence = "");
    // Registers the pack unless getTexturePack(its pool, its sequence) finds one already (then the
    // registry does not keep it, and false is returned). A pack with an empty sequence is thus not
    // registered once its pool holds any pack.
    static bool addTexturePack(const std::shared_ptr<TexturePack>& tp);
    // Kills and unregisters every pack of the pool (empty sequence) or of that exact key. A key
    // that is not registered is no error.
    static void deleteTexturePack(std::string_view pool, std::string_view sequence = "");
    static void deleteAllTexturePacks();
    // One trace line per pack of the pool (every pack for an empty pool); returns how many.
    static int traceAllTexturePacks(std::string_view pool = "");
    // The number of packs registered.
    static std::size_t registeredCount();

    // ---- making packs ----
    // With a sequence: its sheet uploaded (square with power-of-two sides when generate_atf is
    // set), its atlas, names, cell offset and source size. With disposeOnImport the sheet bitmap
    // is freed at once; otherwise it stays as `spritesheet`. Without a sequence: an empty pack.
    explicit TexturePack(const SpriteSequence* sprite_sequence = nullptr, bool disposeOnImport = true);
    ~TexturePack();
    TexturePack(const TexturePack&) = delete;
    TexturePack& operator=(const TexturePack&) = delete;

    // Rasterises the frames (SpriteSequence::create with the same arguments), makes a pack named
    // (pool, sequence), offers it to the registry and returns it. It always draws: callers that
    // want reuse ask getTexturePack first.
    static std::shared_ptr<TexturePack> createFromMovieClip(
        RasterClip& clip, std::string_view pool, std::string_view sequence = "", RasterClip* timeline = nullptr,
        int start_frame = 0, int end_frame = 0, std::optional<Rectangle> crop = std::nullopt, int filter_pad = 5,
        SpriteSequence::FrameCallback onNewFrame = {}, const Value& onNewFrameArgs = {});
    // Packs several sequences, named by position from `sequence_names` when given, into one sheet,
    // registers the pack and returns it.
    static std::shared_ptr<TexturePack> createFromHelper(std::vector<SpriteSequence> sprite_sequences,
                                                         std::string_view pool, std::string_view sequence = "",
                                                         const std::vector<std::string>* sequence_names = nullptr);
    // A pack over any bitmap. With asRenderTexture the texture is drawn once into a render texture
    // of the bitmap's size and only that is kept; with retainBitmapData the bitmap stays as
    // `spritesheet`. Not registered.
    static std::shared_ptr<TexturePack> fromBitmapData(Bitmap bmpdata, bool asRenderTexture = false,
                                                       bool retainBitmapData = false, bool disposeOnComplete = true);
    // A pack over a multi-sequence layout, which it keeps for the offsets; with disposeOnImport the
    // layout's bitmaps and sheet are freed after the upload. Not registered.
    static std::shared_ptr<TexturePack> fromHelper(SpriteSheetHelper layout, bool disposeOnImport = true);

    // Uploads the bitmap as the pack's texture (freeing any texture it had) and keeps it as
    // `spritesheet`.
    void setSpritesheet(Bitmap sheet);
    // Builds a new atlas over the current texture from the description (set the sheet first).
    void setSparrowXml(std::string xml);

    // ---- using packs ----
    // An image of frame `frame` (from 0) of the sub-textures whose names begin with
    // helper_sequence, in name order (a pack without atlas: the whole texture, or the render
    // texture with asRenderTexture). Its pivot is minus the offset, so placing it at a point shows
    // the clip as it stands with its registration point there; named pool + "_" + sequence.
    // Throws std::out_of_range for a frame beyond the pack's frames.
    std::shared_ptr<Image> getImage(bool asRenderTexture = false, int frame = 0,
                                    std::string_view helper_sequence = "") const;
    // A frame-animated clip over the same sub-textures in the same order, with the same pivot. It
    // is on no juggler yet: the caller adds it where it should play.
    std::shared_ptr<MovieClip> getMovieClip(double fps = 30, std::string_view helper_sequence = "") const;
    // An image of one of those sub-textures, chosen at random; same pivot, no name.
    std::shared_ptr<Image> getRandomImage(std::string_view helper_sequence = "") const;
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view helper_sequence = "") const;
    // The offset of that sequence within a multi-sequence pack, otherwise `offset`.
    Point getOffset(std::string_view helper_sequence = "") const;
    // Frees the sheet bitmap and the layout's bitmaps; unless spritesheet_only, lets go of the
    // texture, the render texture and the atlas as well.
    void kill(bool spritesheet_only = false);

    // The key as images name it: pool + "_" + sequence.
    std::string imageName() const { return pool + "_" + sequence; }
    // Packs alive in the process (leak tests).
    static std::int64_t liveCount();

private:
    // Traced and refused with TextureContextError before the display has its GPU context.
    static void requireContext();
    std::shared_ptr<Texture> upload(Bitmap sheet) const;
    // A texture of that size whose pixels the painter makes when first shown.
    std::shared_ptr<Texture> uploadLater(int width, int height, TextureSource::Painter painter) const;
    void placeImage(Image& image, std::string_view helper_sequence) const;
};

}  // namespace gld
