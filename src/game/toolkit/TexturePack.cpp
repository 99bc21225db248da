/*
 * Turns sheets of cells into textures with an atlas, and keeps a registry in which packs are
 * looked up by pool and sequence. A pack is filled from a sequence, a packed helper layout or a
 * plain bitmap; where there is an atlas, the texture has to exist first, because setSparrowXml
 * builds the atlas on it. Images and clips then take their frames from the atlas and their pivot
 * from the stored offsets. Uploading needs setContextReady(true) beforehand. kill drops the pack's
 * pictures even while others still hold the pack.
 */
#include "game/toolkit/TexturePack.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "game/toolkit/BitmapOps.h"
#include "game/compressedtexture/Decoder.h"
#include "game/compressedtexture/Encoder.h"
#include "game/toolkit/TextureContextError.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"

namespace gld {
namespace {

using Registry = std::vector<std::shared_ptr<TexturePack>>;

// Never destroyed: owners that outlive main (static screens, widgets, tools) may still delete
// their pools from their own destructors at exit, whatever the order statics go in.
Registry& registry() {
    // Raw static storage has no destructor to run at exit; placement new builds the vector in it
    // once, on the first call.
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* const packs = new (storage) Registry();
    return *packs;
}

bool& contextFlag() {
    static bool ready = false;
    return ready;
}

// Counts the packs in existence, registered or not, unlike registeredCount.
std::atomic<std::int64_t> livePacks{0};

}  // namespace

bool TexturePack::generate_mipmaps = false;
bool TexturePack::generate_atf = false;

void TexturePack::setContextReady(bool ready) { contextFlag() = ready; }
bool TexturePack::contextReady() { return contextFlag(); }

std::int64_t TexturePack::liveCount() { return livePacks.load(); }

// ---- registry ----

std::shared_ptr<TexturePack> TexturePack::getTexturePack(std::string_view pool, std::string_view sequence) {
    const auto& packs = registry();
    for (const auto& tp : packs) {
        if (tp->pool == pool && tp->sequence == sequence) return tp;
    }
    // An exact match has already been ruled out here. Without a sequence name the first registered
    // pack of the pool answers: with only (A, x) registered, asking for A and an empty sequence
    // gives that pack.
    if (sequence.empty()) {
        for (const auto& tp : packs) {
            if (tp->pool == pool) return tp;
        }
    }
    return nullptr;
}

bool TexturePack::addTexturePack(const std::shared_ptr<TexturePack>& tp) {
    // This is the same lookup with its fallback, so a pack with an empty sequence is refused once
    // its pool has any pack registered. A pack already registered is not replaced.
    if (!tp || getTexturePack(tp->pool, tp->sequence)) return false;
    registry().push_back(tp);
    return true;
}

void TexturePack::deleteTexturePack(std::string_view pool, std::string_view sequence) {
    auto& packs = registry();
    std::vector<std::shared_ptr<TexturePack>> gone;
    // The packs to keep move to the front in their old order; the rest are moved out and erased
    // before kill runs, so the registry no longer lists a pack that is losing its textures. An
    // empty sequence removes the whole pool.
    auto keep = std::stable_partition(packs.begin(), packs.end(), [&](const std::shared_ptr<TexturePack>& tp) {
        return !(tp->pool == pool && (sequence.empty() || tp->sequence == sequence));
    });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(packs.end()));
    packs.erase(keep, packs.end());
    for (auto& tp : gone) tp->kill();
}

void TexturePack::deleteAllTexturePacks() {
    std::vector<std::shared_ptr<TexturePack>> gone;
    gone.swap(registry());
    for (auto& tp : gone) tp->kill();
}

int TexturePack::traceAllTexturePacks(std::string_view pool) {
    int n = 0;
    for (const auto& tp : registry()) {
        if (!pool.empty() && tp->pool != pool) continue;
        Trace::line("TEXTURE PACK - POOL: " + tp->pool + " , SEQ: " + tp->sequence);
        ++n;
    }
    return n;
}

std::size_t TexturePack::registeredCount() { return registry().size(); }

// ---- making packs ----

TexturePack::TexturePack(const SpriteSequence* sprite_sequence, bool disposeOnImport) {
    ++livePacks;
    if (!sprite_sequence) return;
    try {
        // Drawing can wait only when nothing needs the pixels now: compression has to encode them
        // at once, and a pack that keeps its sheet needs the bitmap itself.
        if (disposeOnImport && !generate_atf && sprite_sequence->deferred()) {
            // Drawn the first time it is shown; the sheet is not kept, so nobody reads it before.
            const auto [w, h] = sprite_sequence->sheetSize(false);
            if (w > 0 && h > 0) texture = uploadLater(w, h, sprite_sequence->sheetPainter(false));
        } else if (std::optional<Bitmap> sheet = sprite_sequence->getSpriteSheet(generate_atf);
                   sheet && disposeOnImport) {
            texture = upload(std::move(*sheet));  // the sheet is not kept: no copy needed
        } else if (sheet) {
            setSpritesheet(std::move(*sheet));
        }
        pool = sprite_sequence->pool;
        sequence = sprite_sequence->sequence;
        // Has to follow the upload above, since the atlas is made only when there is a texture.
        setSparrowXml(sprite_sequence->getSparrowXML());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the count is put
        // back here.
        --livePacks;
        throw;
    }
    offset = sprite_sequence->cell_offset;
    source_width = sprite_sequence->source_width;
    source_height = sprite_sequence->source_height;
    // Only the sheet goes; the texture and the atlas stay usable.
    if (disposeOnImport) kill(true);
}

TexturePack::~TexturePack() { --livePacks; }

void TexturePack::requireContext() {
    if (!contextReady()) {
        const TextureContextError error;
        Trace::line(std::string("[display framework] TexturePack: ") + error.what());
        throw error;
    }
}

std::shared_ptr<Texture> TexturePack::upload(Bitmap sheet) const {
    requireContext();
    // The sheet is encoded and its first level decoded again, so the texture shows the picture as
    // compression leaves it.
    if (generate_atf) {
        atf::EncodingOptions opts;
        opts.mipmap = generate_mipmaps;
        const std::vector<std::uint8_t> bytes = atf::Encoder::encode(sheet, opts).bytes();
        std::optional<Bitmap> decoded = atf::Decoder::decodeFirstLevel(bytes);
        if (!decoded) {
            Trace::line("TexturePack " + imageName() +
                        ": the compressed sheet could not be read back; uploaded as it is");
            return Texture::fromBitmap(std::move(sheet));
        }
        return Texture::fromBitmap(std::move(*decoded));
    }
    return Texture::fromBitmap(std::move(sheet));
}

std::shared_ptr<Texture> TexturePack::uploadLater(int width, int height, TextureSource::Painter painter) const {
    requireContext();
    return Texture::fromPainter(width, height, std::move(painter));
}

void TexturePack::setSpritesheet(Bitmap sheet) {
    // The old texture is let go first, so if the upload throws the pack has none. upload takes its
    // bitmap by value, which leaves this one to be moved into spritesheet afterwards.
    texture.reset();
    texture = upload(sheet);
    spritesheet = std::move(sheet);
}

void TexturePack::setSparrowXml(std::string xml) {
    atlas.reset();
    sparrow_xml = std::move(xml);
    if (texture) atlas = std::make_shared<TextureAtlas>(texture, sparrow_xml, "texture pack " + imageName());
}

std::shared_ptr<TexturePack> TexturePack::createFromMovieClip(RasterClip& clip, std::string_view pool,
                                                              std::string_view sequence, RasterClip* timeline,
                                                              int start_frame, int end_frame,
                                                              std::optional<Rectangle> crop, int filter_pad,
                                                              SpriteSequence::FrameCallback onNewFrame,
                                                              const Value& onNewFrameArgs) {
    SpriteSequence seq = SpriteSequence::createDeferred(clip, timeline, start_frame, end_frame, crop, filter_pad,
                                                        std::move(onNewFrame), onNewFrameArgs);
    seq.pool = std::string(pool);
    seq.sequence = std::string(sequence);
    auto tp = std::make_shared<TexturePack>(&seq);
    // The result is not checked: when the key is already taken, the caller still gets the new
    // pack, but the registry does not hold it.
    addTexturePack(tp);
    seq.dispose();
    return tp;
}

std::shared_ptr<TexturePack> TexturePack::createFromHelper(std::vector<SpriteSequence> sprite_sequences,
                                                           std::string_view pool, std::string_view sequence,
                                                           const std::vector<std::string>* sequence_names) {
    for (std::size_t i = 0; i < sprite_sequences.size(); ++i) {
        // The names must be in place before consolidateSprites writes them into the atlas text.
        // Sequences past the end of the list keep their own names, and surplus names are ignored.
        if (sequence_names && i < sequence_names->size()) sprite_sequences[i].sequence = (*sequence_names)[i];
        sprite_sequences[i].pool = std::string(pool);
    }
    auto tp = fromHelper(SpriteSheetHelper::consolidateSprites(std::move(sprite_sequences)), true);
    tp->pool = std::string(pool);
    tp->sequence = std::string(sequence);
    addTexturePack(tp);
    return tp;
}

std::shared_ptr<TexturePack> TexturePack::fromBitmapData(Bitmap bmpdata, bool asRenderTexture, bool retainBitmapData,
                                                         bool disposeOnComplete) {
    auto tp = std::make_shared<TexturePack>();
    // The size is taken before any padding, so a render texture keeps the picture's own size. With
    // compression on, a 300 × 200 bitmap is padded to 512 × 512 while its render texture is still
    // 300 × 200.
    const int w = bmpdata.width;
    const int h = bmpdata.height;
    if (generate_atf) {
        const auto side = SpriteSheetGrid::nextPowerOfTwo(std::max(w, h));
        if (side > SpriteSequence::kMaxBitmapSide) {
            throw std::length_error("a bitmap of " + std::to_string(w) + " × " + std::to_string(h) +
                                    " is too large for a compressed texture");
        }
        bmpdata = BitmapOps::inSquare(bmpdata, static_cast<int>(side));
    }
    tp->setSpritesheet(std::move(bmpdata));
    if (asRenderTexture) {
        auto rt = RenderTexture::create(w, h, true);
        Image picture(tp->texture);
        rt->draw(picture);
        tp->render_texture = std::move(rt);
        tp->texture.reset();
    }
    if (!retainBitmapData && disposeOnComplete) tp->spritesheet.reset();
    return tp;
}

std::shared_ptr<TexturePack> TexturePack::fromHelper(SpriteSheetHelper layout, bool disposeOnImport) {
    auto tp = std::make_shared<TexturePack>();
    if (layout.spritesheet) tp->setSpritesheet(*layout.spritesheet);
    tp->setSparrowXml(layout.sparrow_xml);
    tp->pool = layout.pool;
    tp->helper = std::move(layout);
    if (disposeOnImport) {
        // The helper itself stays in the pack with its sequence names and offsets, which getOffset
        // reads later.
        tp->helper->dispose();
        tp->spritesheet.reset();
    }
    return tp;
}

// ---- using packs ----

std::vector<std::shared_ptr<Texture>> TexturePack::getTextures(std::string_view helper_sequence) const {
    // A pack made by fromBitmapData has no atlas, so it gives an empty list here, while getImage
    // shows its whole texture.
    if (!atlas) return {};
    return atlas->getTextures(helper_sequence);
}

Point TexturePack::getOffset(std::string_view helper_sequence) const {
    if (!helper_sequence.empty() && helper) {
        if (auto o = helper->getOffset(helper_sequence)) return *o;
    }
    return offset;
}

void TexturePack::placeImage(Image& image, std::string_view helper_sequence) const {
    const Point o = getOffset(helper_sequence);
    // The offset runs from the registration point to the cell's top-left corner, so its negative
    // is the registration point inside the cell. An offset of (-12, -30) gives a pivot of (12,
    // 30).
    image.setPivotX(-o.x);
    image.setPivotY(-o.y);
}

std::shared_ptr<Image> TexturePack::getImage(bool asRenderTexture, int frame, std::string_view helper_sequence) const {
    std::shared_ptr<Texture> picture;
    // With an atlas the frame number is checked and asRenderTexture has no effect. Without one the
    // whole picture is shown and the frame number is ignored.
    if (atlas) {
        auto textures = atlas->getTextures(helper_sequence);
        if (frame < 0 || static_cast<std::size_t>(frame) >= textures.size()) {
            throw std::out_of_range("texture pack " + imageName() + " has no frame " + std::to_string(frame) +
                                    (helper_sequence.empty() ? std::string() : " of " + std::string(helper_sequence)) +
                                    " (it has " + std::to_string(textures.size()) + ")");
        }
        picture = textures[static_cast<std::size_t>(frame)];
    } else if (asRenderTexture && render_texture) {
        picture = render_texture;
    } else if (texture) {
        picture = texture;
    } else if (render_texture) {
        picture = render_texture;
    } else {
        Trace::line("texture pack " + imageName() + " has no texture left (was it deleted?); its image shows nothing");
        picture = Texture::empty(0, 0);
    }
    auto image = std::make_shared<Image>(std::move(picture));
    placeImage(*image, helper_sequence);
    image->setName(imageName());
    return image;
}

std::shared_ptr<MovieClip> TexturePack::getMovieClip(double fps, std::string_view helper_sequence) const {
    auto clip = std::make_shared<MovieClip>(getTextures(helper_sequence), fps);
    placeImage(*clip, helper_sequence);
    return clip;
}

std::shared_ptr<Image> TexturePack::getRandomImage(std::string_view helper_sequence) const {
    auto textures = getTextures(helper_sequence);
    // This must come before the draw, whose range would otherwise run from 0 to -1. Unlike
    // getImage, there is no fallback to the whole texture.
    if (textures.empty()) {
        throw std::out_of_range("texture pack " + imageName() + " has no frames" +
                                (helper_sequence.empty() ? std::string() : " of " + std::string(helper_sequence)));
    }
    const auto pick = Random::rules().between(0, static_cast<std::int64_t>(textures.size()) - 1);
    auto image = std::make_shared<Image>(textures[static_cast<std::size_t>(pick)]);
    placeImage(*image, helper_sequence);
    return image;
}

void TexturePack::kill(bool spritesheet_only) {
    spritesheet.reset();
    if (helper) helper->dispose();
    if (spritesheet_only) return;
    // From here on getTextures returns an empty list and getImage traces a message and shows an
    // empty texture. The pool and sequence names are kept.
    atlas.reset();
    texture.reset();
    render_texture.reset();
}

}  // namespace gld
