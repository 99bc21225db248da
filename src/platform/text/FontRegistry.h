#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/text/FontFace.h"
#include "platform/text/TtfFont.h"
#include "platform/text/TtfLibrary.h"

namespace gld {

// The font faces the game asks for by name. Registering a face makes it known twice over:
//  - to fontconfig, which gets the font file as an application font and a rule that turns the
//    face name into the file's own family and weight, so that an SVG drawn with
//    font-family="<face name>" (rasterised by librsvg and pango) uses the very same face;
//  - to our own text drawing, which opens the file with SDL_ttf at the sizes it needs.
// A face whose file is missing or is no font is served by a fallback font (DejaVu Sans where
// there is one), with a trace; nothing here ever stops the game. Register at start-up, before
// the first clip is rasterised: pango keeps the fonts it has found.
class FontRegistry {
public:
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // The game's registry. Text drawn before anything was registered registers defaultDirectory().
    static FontRegistry& shared();
    // $GLD_FONT_DIR when set, else the fonts/ folder of the assets.
    static std::filesystem::path defaultDirectory();
    // A scalable font fontconfig offers for "DejaVu Sans" (or whatever it substitutes); empty when
    // there is none.
    static std::filesystem::path fallbackFile();

    // Registers the faces listed in <dir>/faces.txt (see FontManifest) and takes its default face.
    // Returns how many faces were registered.
    int registerDirectory(const std::filesystem::path& dir);
    // Registers one face; false (traced) when the name is taken or nothing can serve it. A face
    // served by the fallback font still counts as registered.
    bool registerFace(const FontFace& face);
    // Registers defaultDirectory() unless faces were registered already.
    void ensureRegistered();

    bool hasFace(std::string_view name) const;
    // The face as registered (its file is the fallback font when its own was unusable).
    std::optional<FontFace> face(std::string_view name) const;
    std::vector<std::string> faceNames() const;
    // The face that stands in for unknown names: the one a manifest names, else the first registered.
    std::string defaultFace() const { return defaultFace_; }
    bool setDefaultFace(std::string_view name);
    // The nominal size of a face (of the default face for unknown names; 18 when there is none).
    float nominalSize(std::string_view name) const;

    // The font that draws `face` at a pixel size, with an outline of `outlinePixels` (0: none),
    // bold when asked or when the face is bold. An unknown face is drawn with the default face,
    // traced once per name. nullptr only when no font at all can be opened.
    std::shared_ptr<TtfFont> font(std::string_view face, int pixelSize, int outlinePixels = 0, bool bold = false);

    // Goes up whenever a face is registered or the default face changes: what was drawn with text
    // before may draw differently after.
    std::uint64_t revision() const { return revision_; }

    // SDL_ttf handles kept open (bounded; the least recently used are closed first).
    std::size_t cachedFonts() const { return cache_.size(); }

private:
    struct Entry {
        FontFace face;
        bool fileIsBold = false;  // the file's own weight is bold or heavier
    };
    using Key = std::tuple<std::string, int, int, bool>;
    struct Slot {
        std::shared_ptr<TtfFont> font;  // nullptr remembers a file that failed to open
        std::uint64_t lastUse = 0;
    };

    const Entry* find(std::string_view name) const;
    const Entry* resolve(std::string_view name);
    std::shared_ptr<TtfFont> cached(const std::filesystem::path& file, int px, int outline, bool embolden);

    std::shared_ptr<TtfLibrary> library_;  // declared first: outlives every cached font
    std::vector<Entry> entries_;
    std::string defaultFace_;
    std::set<std::string, std::less<>> warnedUnknown_;
    std::map<Key, Slot> cache_;
    std::uint64_t useCounter_ = 0;
    std::uint64_t revision_ = 0;
    bool attemptedDefault_ = false;
    std::optional<Entry> bareFallback_;  // stands in when no face is registered at all
};

}  // namespace gld
