/*
 * Draws triangles given in stage units through an SDL_Renderer. drawTriangles transforms and
 * checks them and gathers them into one batch while texture and blend mode stay the same; flush
 * finds or uploads the texture and submits the batch. Target and clip changes flush first, so
 * pending triangles land where they were meant to. Textures are cached on their TextureSource and
 * uploaded again when its version differs. Render targets form a stack that saves view and clip,
 * and popTarget copies the drawn pixels back into the bitmap. The software renderer gets extra
 * handling for coordinates and geometry.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/render/PixelConversion.h"
#include "platform/render/SdlTextureCache.h"
#include "platform/render/TriangleCutter.h"

namespace gld {
namespace {

// A batch is drawn once it holds this many vertices, so that indices stay far from int's range.
constexpr std::size_t kMaxBatchVertices = std::size_t{1} << 20;
// Larger single calls are refused outright.
constexpr std::size_t kMaxCallVertices = std::size_t{1} << 24;

// Non-finite coordinates become the lower limit; the rest are kept within ±limit pixels (SDL's
// software rasteriser works in int and must not overflow).
float clampCoord(float v, float limit) {
    // The tests are negated because a comparison with NaN is false: NaN ends at -limit, while
    // positive infinity fails the second test and ends at +limit.
    if (!(v >= -limit)) return -limit;
    if (!(v <= limit)) return limit;
    return v;
}

float clampUnit(float v) {
    if (!(v >= 0.f)) return 0.f;
    if (!(v <= 1.f)) return 1.f;
    return v;
}

// Unlike clampUnit, this leaves finite coordinates outside 0..1 as they are.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.f; }

// Divides with rounding to the nearest value: c = 64 and a = 128 give (16320 + 64) / 128 = 128. A
// channel larger than its alpha would exceed 255 and is capped. The caller must keep a above 0.
std::uint8_t unpremultiplyChannel(std::uint8_t c, std::uint8_t a) {
    const unsigned s = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
    return static_cast<std::uint8_t>(s > 255u ? 255u : s);
}

// Gives fully transparent texels the average straight colour of their visible neighbours (their
// alpha stays 0). Filtering straight-alpha pixels mixes in the colour of transparent texels, which
// would otherwise be black and darken every smoothed edge.
void bleedIntoTransparent(std::vector<std::uint32_t>& px, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p =
                px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            // Working in place is sound because a filled texel keeps alpha 0 and is therefore
            // never taken as a source for the next ones. The colour spreads by one texel only,
            // whatever the scan order.
            if ((p >> 24) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint32_t q =
                        px[static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx)];
                    if ((q >> 24) == 0) continue;
                    r += (q >> 16) & 0xff;
                    g += (q >> 8) & 0xff;
                    b += q & 0xff;
                    ++n;
                }
            }
            // With no visible neighbour the texel stays as it was, which also avoids a division by
            // zero. Two neighbours with red 255 and 0 give 127.
            if (n > 0) p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
}

// SDL gets a bare pointer without a length for uploads and read-backs, so this must hold before
// pixels are handed over.
bool bitmapIsWhole(const Bitmap& b) {
    return static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) <= b.pixels.size();
}

}  // namespace

// A null renderer is accepted: the object then draws nothing, and the methods below check sdl_
// before using it.
SdlRenderer::SdlRenderer(SdlRendererPtr renderer, bool presents) : sdl_(std::move(renderer)), presents_(presents) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    if (!sdl_) return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_.get(), &info) == 0) {
        name_ = info.name ? info.name : "sdl";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
        name_ = "sdl";
    }
    // Within ±16384 two coordinates differ by at most 32768, and the product of two such
    // differences, 2^30, still fits in an int.
    if (software_) coordLimit_ = 16384.f;
}

// The batch, the targets and the mode table go before the SDL renderer (declared first), so every
// texture this renderer still holds is destroyed while its renderer lives.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame(std::uint32_t clearArgb) {
    // Triangles left over from before the frame are discarded, not drawn.
    vertices_.clear();
    indices_.clear();
    batchTexture_.reset();
    // drawTriangles turns negative ids into kNormal before comparing, so -2 matches no call and
    // the next one starts a new batch.
    batchBlend_ = -2;
    drawCalls_ = 0;
    if (!sdl_) return;
    if (!targets_.empty()) {
        Trace::line("renderer " + name_ + ": a frame began with " + std::to_string(targets_.size()) +
                    " render target(s) still pushed; they are dropped");
        // The outermost level holds the view from before any target was pushed. The dropped
        // targets are not read back into their bitmaps.
        view_ = targets_.front().savedView;
        targets_.clear();
        SDL_SetRenderTarget(sdl_.get(), nullptr);
    }
    clip_.reset();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(sdl_.get(), nullptr);
    // The clear colour is written as it is (premultiplied), without blending.
    SDL_SetRenderDrawColor(sdl_.get(), static_cast<Uint8>(clearArgb >> 16), static_cast<Uint8>(clearArgb >> 8),
                           static_cast<Uint8>(clearArgb), static_cast<Uint8>(clearArgb >> 24));
    SDL_RenderClear(sdl_.get());
}

void SdlRenderer::endFrame() {
    // The last batch must go out while its target is still bound. Popping the leftover targets
    // afterwards saves their pixels and brings the output back before it is presented.
    flush();
    if (!sdl_) return;
    if (!targets_.empty()) {
        Trace::line("renderer " + name_ + ": a frame ended with " + std::to_string(targets_.size()) +
                    " render target(s) still pushed; they are popped");
        while (!targets_.empty()) popTarget();
    }
    if (presents_) SDL_RenderPresent(sdl_.get());
    else SDL_RenderFlush(sdl_.get());
}

// Finds out once how this renderer can draw a mode and remembers the answer. The reference points
// into modes_, which a later call may resize, so callers should copy what they need from it.
const SdlBlendChoice& SdlRenderer::blendChoice(BlendModes::Id id) {
    if (id < 0 || id >= BlendModes::count()) id = BlendModes::kNormal;
    const auto index = static_cast<std::size_t>(id);
    if (modes_.size() <= index) modes_.resize(index + 1);
    ModeEntry& e = modes_[index];
    const BlendFactors& f = BlendModes::factors(id);
    // The factors are compared as well as the id, so a mode whose factors have changed is tried
    // again.
    if (e.known && e.factors == f) return e.choice;
    e.known = true;
    e.factors = f;
    e.choice = SdlBlendChoice{};
    if (!sdl_) {
        e.choice.skip = true;
        e.choice.drawnAs = "nothing";
        return e.choice;
    }
    const SDL_BlendMode custom = SdlBlendTable::compose(f);
    // Setting the draw blend mode serves as the test of support, since SDL refuses modes the
    // renderer cannot do. The mode left behind does no harm because flush sets its own before
    // untextured drawing.
    if (SDL_SetRenderDrawBlendMode(sdl_.get(), custom) == 0) {
        e.choice.mode = custom;
        e.choice.drawnAs = BlendModes::name(id);
        return e.choice;
    }
    bool found = false;
    for (const SdlBlendChoice& c : SdlBlendTable::fallbacks(f)) {
        // The first substitute that SDL accepts wins. One that skips drawing needs no test, and if
        // none is accepted the mode draws nothing.
        if (c.skip || SDL_SetRenderDrawBlendMode(sdl_.get(), c.mode) == 0) {
            e.choice = c;
            found = true;
            break;
        }
    }
    if (!found) {
        e.choice.skip = true;
        e.choice.drawnAs = "nothing";
    }
    Trace::once("renderer " + name_ + " refuses blend mode " + BlendModes::name(id) + "; drawing it as " +
                e.choice.drawnAs);
    return e.choice;
}

// A level with a null target is one that could not be bound. SDL may still be bound to an outer
// target then, so drawing has to be dropped here or it would land there.
bool SdlRenderer::drawingDropped() const { return clipEmpty_ || (!targets_.empty() && !targets_.back().target); }

void SdlRenderer::drawTriangles(const std::shared_ptr<TextureSource>& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendModes::Id blend) {
    if (!sdl_ || vertices.empty() || indices.size() < 3 || drawingDropped()) return;
    if (vertices.size() > kMaxCallVertices) {
        Trace::once("renderer " + name_ + ": a call with " + std::to_string(vertices.size()) +
                    " vertices is too large and was skipped");
        return;
    }
    if (texture) {
        if (texture->bitmap().empty()) return;  // an empty texture draws nothing
        if (!targets_.empty() && targets_.back().target == texture) {
            Trace::once("renderer " + name_ + ": a render target cannot be drawn into itself; skipped");
            return;
        }
    }
    // The id is corrected before the batch comparison, so calls with an invalid id can share a
    // batch with normal ones.
    if (blend < 0 || blend >= BlendModes::count()) blend = BlendModes::kNormal;
    const SdlBlendChoice& choice = blendChoice(blend);
    if (choice.skip) return;
    const bool straight = choice.straightPixels;
    const SDL_BlendMode mode = choice.mode;

    // The size test counts the new vertices in advance. A single call above the batch limit but
    // within the call limit still goes through, in a batch of its own.
    if (texture.get() != batchTexture_.get() || blend != batchBlend_ ||
        vertices_.size() + vertices.size() > kMaxBatchVertices) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
        batchStraight_ = straight;
        batchMode_ = mode;
    }

    // Must be read after the possible flush, which empties vertices_ and so moves the start back
    // to 0.
    const std::size_t base = vertices_.size();
    const float s = view_.scale, ox = view_.offsetX, oy = view_.offsetY, lim = coordLimit_;
    for (const Vertex& v : vertices) {
        SDL_Vertex out;
        // The view is applied now rather than at flush, so a later change of view does not move
        // vertices already in the batch.
        out.position.x = clampCoord(v.x * s + ox, lim);
        out.position.y = clampCoord(v.y * s + oy, lim);
        // Modes that take straight pixels need straight vertex colours too. Alpha 255 needs no
        // change, and alpha 0 is handled apart because it cannot be divided by.
        if (straight && v.a != 255) {
            if (v.a == 0) out.color = SDL_Color{0, 0, 0, 0};
            else
                out.color = SDL_Color{unpremultiplyChannel(v.r, v.a), unpremultiplyChannel(v.g, v.a),
                                      unpremultiplyChannel(v.b, v.a), v.a};
        } else {
            out.color = SDL_Color{v.r, v.g, v.b, v.a};
        }
        // SDL's software rasteriser samples without clamping, so it only gets coordinates inside the texture.
        if (!texture) out.tex_coord = SDL_FPoint{0.5f, 0.5f};
        else if (software_) out.tex_coord = SDL_FPoint{clampUnit(v.u), clampUnit(v.v)};
        else out.tex_coord = SDL_FPoint{finiteOrZero(v.u), finiteOrZero(v.v)};
        vertices_.push_back(out);
    }

    const std::size_t n = vertices.size();
    const int b = static_cast<int>(base);
    // Leftover indices that form no whole triangle are ignored: 7 indices draw two triangles and
    // report the rest.
    bool bad = indices.size() % 3 != 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        auto ok = [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; };
        // Indices count from the start of this call's vertices. Checking them against n keeps them
        // from reaching vertices of earlier calls in the batch, and one bad index drops the whole
        // triangle so that indices_ stays in threes.
        if (!ok(i0) || !ok(i1) || !ok(i2)) {
            bad = true;
            continue;
        }
        // With 10 vertices already in the batch, index 2 of this call becomes 12.
        indices_.push_back(b + i0);
        indices_.push_back(b + i1);
        indices_.push_back(b + i2);
    }
    if (bad) Trace::once("renderer " + name_ + ": triangles with vertex indices out of range were skipped");
}

void SdlRenderer::flush() {
    // Vertices can be present without indices when all triangles were refused; then there is
    // nothing to draw and only the reset below runs.
    if (sdl_ && !indices_.empty()) {
        SDL_Texture* tex = nullptr;
        bool drawable = true;
        if (batchTexture_) {
            // The upload happens here and not in drawTriangles, so a bitmap changed between the
            // two is drawn with its newer pixels.
            tex = textureFor(*batchTexture_, batchStraight_);
            drawable = tex != nullptr;
            // SDL takes the blend mode from the texture for textured geometry and from the
            // renderer's draw state for the rest, so each case sets its own.
            if (tex) SDL_SetTextureBlendMode(tex, batchMode_);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_.get(), batchMode_);
        }
        if (drawable) {
            const SDL_Vertex* v = vertices_.data();
            int vn = static_cast<int>(vertices_.size());
            const int* idx = indices_.data();
            int in = static_cast<int>(indices_.size());
            if (software_) {
                const Bitmap* bmp = batchTexture_ ? &batchTexture_->bitmap() : nullptr;
                // The cell size follows the longer side of the texture; untextured triangles count
                // as a side of 1.
                const int cell = TriangleCutter::cellFor(bmp ? std::max(bmp->width, bmp->height) : 1);
                const bool cut = TriangleCutter::needed(vertices_, indices_, cell);
                if (cut) {
                    int w = 0, h = 0;
                    if (SDL_GetRendererOutputSize(sdl_.get(), &w, &h) != 0) w = h = static_cast<int>(coordLimit_);
                    // The pieces go into unshared_. When the cutter reports too many, those
                    // already made are still drawn.
                    if (!TriangleCutter::cut(vertices_, indices_, cell, w, h, unshared_))
                        Trace::once("renderer " + name_ + ": a draw call makes too many pieces; the rest was skipped");
                } else if (batchMode_ != SDL_BLENDMODE_BLEND) {
                    // Writes out one vertex per index, so triangles no longer share any: a quad of
                    // 4 vertices and 6 indices becomes 6 vertices.
                    unshared_.clear();
                    for (int i : indices_) unshared_.push_back(vertices_[static_cast<std::size_t>(i)]);
                }
                // unshared_ is already in drawing order, so the indices are simply 0, 1, 2 and so
                // on. sequence_ is extended when too short and kept for later batches; its address
                // is taken only after that, because growing may move it.
                if (cut || batchMode_ != SDL_BLENDMODE_BLEND) {
                    while (sequence_.size() < unshared_.size()) sequence_.push_back(static_cast<int>(sequence_.size()));
                    v = unshared_.data();
                    vn = static_cast<int>(unshared_.size());
                    idx = sequence_.data();
                    in = vn;
                }
            }
            // Cutting may leave no vertices at all, and then SDL is not called.
            if (vn > 0 && SDL_RenderGeometry(sdl_.get(), tex, v, vn, idx, in) != 0)
                Trace::once("renderer " + name_ + ": drawing failed: " + SDL_GetError());
            ++drawCalls_;
        }
    }
    // The batch is cleared even when its texture could not be made, so a failed batch is not tried
    // again. Resetting the pointer also gives up this renderer's hold on the texture source.
    vertices_.clear();
    indices_.clear();
    batchTexture_.reset();
    batchBlend_ = -2;
}

// Returns the cache this renderer keeps on the source, making one if needed. A source has room for
// one cache, so two renderers drawing it in turn each replace the other's and upload again.
SdlTextureCache* SdlRenderer::cacheFor(TextureSource& source) {
    // An address can be used again once a renderer is gone, so a matching owner pointer is not
    // enough and the cache is asked as well.
    if (source.backendHandle && source.backendOwner == sdl_.get()) {
        // Only SdlRenderers name an SDL_Renderer as the owner, so the handle is one of our caches.
        auto* cache = static_cast<SdlTextureCache*>(source.backendHandle.get());
        if (cache->ownedBy(sdl_)) return cache;
    }
    auto cache = std::make_shared<SdlTextureCache>(sdl_);
    // The source owns the cache; this plain pointer is good only until its backendHandle is
    // replaced.
    SdlTextureCache* raw = cache.get();
    source.backendHandle = std::move(cache);  // another renderer's textures go with its old cache
    source.backendOwner = sdl_.get();
    source.uploadedVersion = ~0ull;
    return raw;
}

SDL_Texture* SdlRenderer::textureFor(TextureSource& source, bool straight) {
    const Bitmap& bmp = source.bitmap();
    if (bmp.empty()) return nullptr;
    if (!bitmapIsWhole(bmp)) {
        Trace::once("renderer " + name_ + ": a texture's bitmap is smaller than its size; skipped");
        return nullptr;
    }
    SdlTextureCache* cache = cacheFor(source);
    // The straight and premultiplied copies have separate slots and versions, so switching between
    // blend modes does not upload the picture again each time.
    SdlTextureCache::Slot& slot = straight ? cache->straight : cache->premultiplied;
    if (!slot.texture || slot.width != bmp.width || slot.height != bmp.height) {
        // A slot once used as a render target gets a target texture again after a change of size,
        // so pushTarget can go on using it.
        const int access = slot.target && !straight ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        SDL_Texture* t = SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888, access, bmp.width, bmp.height);
        if (!t) {
            Trace::once("renderer " + name_ + ": cannot make a texture of " + std::to_string(bmp.width) + " x " +
                        std::to_string(bmp.height) + ": " + SDL_GetError());
            return nullptr;
        }
        slot.texture = SdlTextureCache::TexturePtr(t, SdlTextureCache::TextureDeleter{cache->owner()});
        slot.width = bmp.width;
        slot.height = bmp.height;
        // The new texture has no pixels or filter yet; these two values differ from anything valid
        // and force both to be set below.
        slot.version = ~0ull;
        slot.scaleMode = -1;
    }
    SDL_Texture* t = slot.texture.get();
    if (slot.version != source.version()) {
        const void* data = bmp.pixels.data();
        if (straight) {
            const std::size_t count = static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height);
            // scratch_ is shared by all straight uploads. SDL_UpdateTexture copies the data, so it
            // can be overwritten as soon as that call returns.
            scratch_.resize(count);
            for (std::size_t i = 0; i < count; ++i) scratch_[i] = unpremultiplyArgb(bmp.pixels[i]);
            bleedIntoTransparent(scratch_, bmp.width, bmp.height);
            data = scratch_.data();
        }
        // On failure the slot keeps its old version, so the next draw tries the upload again.
        if (SDL_UpdateTexture(t, nullptr, data, bmp.width * 4) != 0) {
            Trace::once("renderer " + name_ + ": cannot upload a texture: " + SDL_GetError());
            return nullptr;
        }
        slot.version = source.version();
        if (!straight) source.uploadedVersion = source.version();
    }
    const int scale = source.smoothing() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (slot.scaleMode != scale) {
        if (slot.scaleMode != -1) SDL_RenderFlush(sdl_.get());  // earlier draws keep the old filtering
        SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(scale));
        slot.scaleMode = scale;
    }
    return t;
}

// Returns a texture SDL can draw into, always from the premultiplied slot. A static texture found
// there is replaced, and the new one holds no picture yet: its version forces pushTarget to upload
// the bitmap unless it clears.
SDL_Texture* SdlRenderer::targetTextureFor(TextureSource& source) {
    const Bitmap& bmp = source.bitmap();
    if (bmp.empty() || !bitmapIsWhole(bmp)) return nullptr;
    SdlTextureCache* cache = cacheFor(source);
    SdlTextureCache::Slot& slot = cache->premultiplied;
    if (!slot.texture || !slot.target || slot.width != bmp.width || slot.height != bmp.height) {
        SDL_Texture* t =
            SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bmp.width, bmp.height);
        if (!t) return nullptr;
        slot.texture = SdlTextureCache::TexturePtr(t, SdlTextureCache::TextureDeleter{cache->owner()});
        slot.target = true;
        slot.width = bmp.width;
        slot.height = bmp.height;
        slot.version = ~0ull;
        slot.scaleMode = -1;
    }
    return slot.texture.get();
}

void SdlRenderer::pushTarget(const std::shared_ptr<TextureSource>& target, bool clear) {
    // Pending triangles belong to the target, view and clip that are about to be put aside.
    flush();
    Level level{nullptr, view_, clip_, clipEmpty_};
    SDL_Texture* t = nullptr;
    if (sdl_ && target) {
        t = targetTextureFor(*target);
        if (t) {
            SdlTextureCache::Slot& slot = cacheFor(*target)->premultiplied;
            // Drawing goes on over the target's current pixels unless it is cleared.
            if (!clear && slot.version != target->version()) {
                // The upload is needed only when the texture is behind the bitmap. After a
                // popTarget that read the pixels back the versions match and drawing goes on
                // directly.
                if (SDL_UpdateTexture(t, nullptr, target->bitmap().pixels.data(), target->width() * 4) == 0)
                    slot.version = target->version();
            }
            if (SDL_SetRenderTarget(sdl_.get(), t) != 0) t = nullptr;
        }
    }
    if (t) {
        level.target = target;
    } else if (sdl_) {
        Trace::once("renderer " + name_ + ": cannot draw into a render target of " +
                    std::to_string(target ? target->width() : 0) + " x " +
                    std::to_string(target ? target->height() : 0) + "; its drawing is dropped");
    }
    // The level is pushed even when binding failed, so that every pushTarget still has its
    // popTarget. Its null target then makes drawingDropped true until it is popped.
    targets_.push_back(std::move(level));
    view_ = ViewTransform{};
    clip_.reset();
    clipEmpty_ = false;
    if (!sdl_) return;
    if (t) {
        applyClip();
        if (clear) {
            SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 0);
            SDL_RenderClear(sdl_.get());
        }
    }
}

void SdlRenderer::popTarget() {
    if (targets_.empty()) {
        Trace::once("renderer " + name_ + ": a render target was popped that was never pushed");
        return;
    }
    // The last triangles must reach the target before its pixels are read back.
    flush();
    Level level = std::move(targets_.back());
    targets_.pop_back();
    if (sdl_ && level.target) {
        SdlTextureCache::Slot& slot = cacheFor(*level.target)->premultiplied;
        const Bitmap& now = level.target->bitmap();
        // If the bitmap was resized while it was a target, the texture no longer fits it; the
        // read-back is skipped and the bitmap keeps its own pixels.
        if (slot.texture && now.width == slot.width && now.height == slot.height && bitmapIsWhole(now)) {
            Bitmap& bmp = level.target->mutableBitmap();
            // SDL reads from the target that is bound now, so this has to happen before
            // bindOutput.
            if (SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, bmp.pixels.data(), bmp.width * 4) ==
                0) {
                // The texture already holds what the bitmap now holds.
                slot.version = level.target->version();
                level.target->uploadedVersion = level.target->version();
            } else {
                Trace::once("renderer " + name_ + ": cannot read a render target back: " + SDL_GetError());
            }
        }
    }
    // The level is already off the stack, so this binds the one outside it. The clip is applied
    // last because SDL_SetRenderTarget changes SDL's own clip state.
    bindOutput();
    view_ = level.savedView;
    clip_ = level.savedClip;
    clipEmpty_ = level.savedClipEmpty;
    applyClip();
}

void SdlRenderer::bindOutput() {
    if (!sdl_) return;
    SDL_Texture* t = nullptr;
    // Only the innermost level decides. If it has a target, that texture is bound; if it failed or
    // the stack is empty, the default output is bound, and drawingDropped keeps a failed level
    // from drawing there.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (it->target) {
            if (it == targets_.rbegin()) t = targetTextureFor(*it->target);
            break;
        }
    }
    SDL_SetRenderTarget(sdl_.get(), t);
}

void SdlRenderer::applyClip() {
    if (!sdl_) return;
    // An empty clip is not passed to SDL as a rectangle; drawingDropped discards the triangles
    // instead.
    if (clip_ && !clipEmpty_) SDL_RenderSetClipRect(sdl_.get(), &*clip_);
    else SDL_RenderSetClipRect(sdl_.get(), nullptr);
}

void SdlRenderer::setClip(float x, float y, float w, float h) {
    flush();
    // The negated test also removes the clip when w is NaN. A height of zero or less with a
    // positive width is different: it gives an empty clip that hides everything.
    if (!(w > 0)) {
        clip_.reset();
        clipEmpty_ = false;
    } else {
        const float lim = 1e6f;
        const float s = view_.scale, ox = view_.offsetX, oy = view_.offsetY;
        // With scale 2 and offset 5, x = 10 and w = 100 give the edges 25 and 225, so a clip 200
        // pixels wide. The limit keeps the rounded edges and their differences well within int.
        const float ax = clampCoord(x * s + ox, lim), bx = clampCoord((x + w) * s + ox, lim);
        const float ay = clampCoord(y * s + oy, lim), by = clampCoord((y + (h > 0 ? h : 0)) * s + oy, lim);
        // Both edges are rounded, not the width, so neighbouring clips that share an edge meet
        // without a gap or overlap. Taking min and max keeps the rectangle upright under a
        // negative scale.
        const int x0 = static_cast<int>(std::lround(std::min(ax, bx)));
        const int x1 = static_cast<int>(std::lround(std::max(ax, bx)));
        const int y0 = static_cast<int>(std::lround(std::min(ay, by)));
        const int y1 = static_cast<int>(std::lround(std::max(ay, by)));
        // A clip so thin that both edges round to the same pixel counts as empty.
        clipEmpty_ = x1 <= x0 || y1 <= y0;
        clip_ = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    applyClip();
}

}  // namespace gld
