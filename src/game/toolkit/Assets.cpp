/*
 * Turns drawn clips into images, movie clips and bitmaps through texture packs kept under a pool
 * and sequence key, and sets up the fonts and the skeleton factory. The converters go through
 * ensurePack(), which rasterises only when the key has no pack, then read the pack back from the
 * registry; when no pack could be made they return an empty display object or nothing. The
 * factory, its maker and the set-up flag sit in one shared state, so a maker has to be installed
 * before setupFactories() runs.
 */
#include "game/toolkit/Assets.h"

#include <map>
#include <stdexcept>

#include "game/toolkit/PartTextures.h"
#include "game/toolkit/SpriteSequence.h"
#include "game/toolkit/TexturePack.h"
#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/render/Png.h"
#include "platform/text/FontRegistry.h"

namespace gld {
namespace {

// The flag is kept apart from the pointer because set-up can finish with no factory, when no maker
// is installed or the maker returns null.
struct FactoryState {
    Assets::FactoryMaker maker;
    std::unique_ptr<SkeletonFactory> factory;
    bool setUp = false;
};

// A local static is built on the first call, so setFactoryMaker() works even from another file's
// static initialiser.
FactoryState& factoryState() {
    static FactoryState s;
    return s;
}

// An empty sequence still leaves the underscore, so the pool "menu" alone gives "menu_".
std::string keyName(std::string_view pool, std::string_view sequence) {
    return std::string(pool) + "_" + std::string(sequence);
}

}  // namespace

const std::array<Assets::FontBinding, 4>& Assets::fontBindings() {
    static const std::array<FontBinding, 4> bindings = {{
        {"Albertus50Chars", "Albertus50fnt", "Albertus50Texture", "Albertus-Bold50", {50, 0}},
        {"Albertus20Chars", "Albertus20fnt", "Albertus20Texture", "Albertus-Medium18", {18, 14}},
        {"ZuvadivAvaza34Chars", "ZuvadivAvaza34fnt", "ZuvadivAvaza34Texture", "ZuvadivAvaza34", {34, 0}},
        {"ZuvadivAvaza24Chars", "ZuvadivAvaza24fnt", "ZuvadivAvaza24Texture", "ZuvadivAvaza24", {24, 0}},
    }};
    return bindings;
}

int Assets::setupFonts() {
    FontRegistry& fonts = FontRegistry::shared();
    fonts.ensureRegistered();
    int served = 0;
    for (const FontBinding& b : fontBindings()) {
        // A missing face lowers the count but stops nothing: with three of the four registered the
        // result is 3 and one line is traced.
        if (fonts.hasFace(b.faceName)) {
            ++served;
        } else {
            Trace::line("Assets: the face \"" + std::string(b.faceName) + "\" is not registered; its texts use \"" +
                        fonts.defaultFace() + "\"");
        }
    }
    return served;
}

const std::array<std::string_view, 5>& Assets::skeletonFiles() {
    static const std::array<std::string_view, 5> files = {"characterTexture", "horseTexture", "skeletonHorseTexture",
                                                          "unicornHorseTexture", "nightmareHorseTexture"};
    return files;
}

void Assets::setFactoryMaker(FactoryMaker maker) { factoryState().maker = std::move(maker); }

SkeletonFactory* Assets::characterFactory() { return factoryState().factory.get(); }

void Assets::resetFactories() {
    FactoryState& s = factoryState();
    // The maker stays installed; only the factory and the flag are cleared.
    s.factory.reset();
    s.setUp = false;
}

void Assets::setupFactories() {
    FactoryState& s = factoryState();
    if (s.setUp) return;
    // Set before the maker is looked at, so a run without a maker counts as done and a maker
    // installed later takes effect only after resetFactories().
    s.setUp = true;
    // The tables are built on first use; touching them here builds them at start-up.
    for (std::string_view table : PartTextures::tableNames()) (void)PartTextures::table(table);
    if (!s.maker) {
        Trace::line("Assets: no skeletal runtime is installed; the figures have no factory");
        return;
    }
    s.factory = s.maker();
    if (!s.factory) return;
    for (std::string_view name : skeletonFiles()) {
        s.factory->addSkeletonData(name, assetPath("skeletons/" + std::string(name)));
    }
}

bool Assets::ensurePack(RasterClip& mc, std::string_view pool, std::string_view sequence, int first, int last,
                        bool keepSheet) {
    // An existing pack wins whatever keepSheet says, so a pack first made without its sheet is not
    // remade to get one.
    if (TexturePack::getTexturePack(pool, sequence)) return true;
    try {
        // Without a kept sheet the pictures are drawn when first shown (never, headless).
        SpriteSequence seq = keepSheet ? SpriteSequence::create(mc, nullptr, first, last, std::nullopt, 5)
                                       : SpriteSequence::createDeferred(mc, nullptr, first, last, std::nullopt, 5);
        // The pack is built from the sequence alone, so the key has to be on it before the
        // constructor runs; the later lookups by pool and sequence depend on it.
        seq.pool = std::string(pool);
        seq.sequence = std::string(sequence);
        auto tp = std::make_shared<TexturePack>(&seq, !keepSheet);
        TexturePack::addTexturePack(tp);
        seq.dispose();
        return true;
    } catch (const std::length_error& e) {
        // Art that no bitmap can hold: the screen goes on without this picture.
        Trace::line("Assets: " + keyName(pool, sequence) + " from " + mc.className() + " shows nothing: " + e.what());
        // No pack was registered, so the next call with this key tries again. Other exceptions,
        // such as out_of_range for a bad frame, pass on to the caller.
        return false;
    }
}

std::shared_ptr<Image> Assets::convertToImage(RasterClip& mc, std::string_view pool, std::string_view sequence,
                                              int mcFrameFirst, int mcFrameLast) {
    std::shared_ptr<Image> image;
    if (ensurePack(mc, pool, sequence, mcFrameFirst, mcFrameLast, false)) {
        image = TexturePack::getTexturePack(pool, sequence)->getImage(false, 0);
    } else {
        image = std::make_shared<Image>(Texture::empty(0, 0));
        image->setName(keyName(pool, sequence));
    }
    image->setTouchable(false);
    return image;
}

std::shared_ptr<MovieClip> Assets::convertToMovieClip(RasterClip& mc, std::string_view pool, std::string_view sequence,
                                                      int mcFrameFirst, int mcFrameLast) {
    std::shared_ptr<MovieClip> clip;
    if (ensurePack(mc, pool, sequence, mcFrameFirst, mcFrameLast, false)) {
        clip = TexturePack::getTexturePack(pool, sequence)->getMovieClip(30);
    } else {
        clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{}, 30);
    }
    clip->setTouchable(false);
    return clip;
}

std::optional<Bitmap> Assets::getBitmapData(RasterClip& mc, std::string_view pool, std::string_view sequence) {
    if (!ensurePack(mc, pool, sequence, 1, 1, true)) return std::nullopt;
    const auto tp = TexturePack::getTexturePack(pool, sequence);
    return tp->spritesheet;
}

std::shared_ptr<Texture> Assets::getTexture(std::string_view name) {
    // Failures are cached too, as an empty texture, so a bad name is traced once and a file added
    // later is not picked up in the same run. std::less<> lets find() take the string_view without
    // building a string.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Texture> texture;
    const std::string file(name);
    // Names such as "ui/star" or "a..b" are refused before a path is built from them.
    if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) {
        Trace::line("Assets: \"" + file + "\" is no bitmap name; its texture is empty");
        texture = Texture::empty(0, 0);
    } else if (auto bitmap = loadPng(assetPath("bitmaps/" + file + ".png"))) {
        texture = Texture::fromBitmap(std::move(*bitmap));
    } else {
        Trace::line("Assets: no bitmap " + file + " in assets/bitmaps; its texture is empty");
        texture = Texture::empty(0, 0);
    }
    cache.emplace(file, texture);
    return texture;
}

Value Assets::getSound(std::string_view name) {
    static const std::map<std::string, Value, std::less<>> sounds;
    auto it = sounds.find(name);
    // An unknown name throws here, unlike getTexture(), which answers with an empty texture.
    if (it == sounds.end()) throw std::out_of_range("Sound not found: " + std::string(name));
    return it->second;
}

}  // namespace gld
