/*
 * Maps the face names the game uses to font files and opens them at the sizes asked for.
 * Registering a face checks its file with fontconfig, swaps in a fallback font when the file is
 * unusable, and adds a fontconfig alias so that drawn clips find the same file. font() resolves a
 * name to an entry, with the default face or the bare fallback standing in for unknown names, and
 * then takes the opened font from a small cache. revision_ goes up whenever a face is added or the
 * default is set, so a changed number tells that earlier lookups may be out of date.
 */
#include "platform/text/FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "platform/text/FontManifest.h"

namespace gld {
namespace {

constexpr std::size_t kMaxCachedFonts = 48;

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// The initial weight and slant stay in force when the file does not state its own.
struct FileFacts {
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

// What fontconfig reads from the file itself; nothing when it is no font it can use.
std::optional<FileFacts> queryFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    int count = 0;
    // Asks for face index 0, the first one in a font collection.
    Pattern p(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count));
    if (!p) return std::nullopt;
    FcChar8* family = nullptr;
    // The string belongs to the pattern and goes with it, so it is copied into facts below.
    if (FcPatternGetString(p.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family) return std::nullopt;
    FcBool scalable = FcFalse;
    // Bitmap fonts are turned down, since faces are opened at any pixel size. A file that does not
    // state the property is accepted.
    if (FcPatternGetBool(p.get(), FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return std::nullopt;
    FileFacts facts;
    facts.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(p.get(), FC_WEIGHT, 0, &facts.weight);
    FcPatternGetInteger(p.get(), FC_SLANT, 0, &facts.slant);
    return facts;
}

std::string xmlEscaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters are dropped, as most of them are not allowed in XML even when
                // escaped. Bytes of 0x80 and above pass, which keeps UTF-8 names whole.
                if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
        }
    }
    return out;
}

// Tells fontconfig about the file and turns the face name into the file's family, weight and
// slant, so pango picks exactly this file for font-family="<face name>" whatever weight the
// drawing asks for.
void registerWithFontconfig(const std::string& faceName, const std::filesystem::path& file, const FileFacts& facts,
                            bool embolden) {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) {
        Trace::once("fonts: fontconfig has no configuration; drawn clips will not find the game's faces");
        return;
    }
    // A refusal is traced only; the alias is still loaded afterwards.
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
        Trace::line("fonts: fontconfig would not take " + file.string() + " for face \"" + faceName + "\"");
    }
    // The rule rewrites requests before matching. For a face "Title" whose file has family "Foo"
    // and weight 200, a request for "Title" at weight 80 becomes "Foo" at 200. The strong binding
    // makes the new family count as one the caller asked for.
    std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        "  <match target=\"pattern\">\n"
        "    <test name=\"family\" compare=\"eq\"><string>" +
        xmlEscaped(faceName) +
        "</string></test>\n"
        "    <edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>" +
        xmlEscaped(facts.family) +
        "</string></edit>\n"
        "    <edit name=\"weight\" mode=\"assign\" binding=\"strong\"><int>" +
        std::to_string(facts.weight) +
        "</int></edit>\n"
        "    <edit name=\"slant\" mode=\"assign\" binding=\"strong\"><int>" +
        std::to_string(facts.slant) + "</int></edit>\n";
    if (embolden) xml += "    <edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit>\n";
    xml += "  </match>\n</fontconfig>\n";
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue)) {
        Trace::line("fonts: fontconfig refused the alias for face \"" + faceName + "\"");
    }
}

}  // namespace

FontRegistry::FontRegistry() : library_(TtfLibrary::acquire()) {}

FontRegistry::~FontRegistry() = default;

FontRegistry& FontRegistry::shared() {
    // Built on the first call and kept until the program ends; later calls return the same object.
    static FontRegistry registry;
    return registry;
}

std::filesystem::path FontRegistry::defaultDirectory() {
    // An empty variable counts as unset, and the folder among the assets is used.
    if (const char* env = std::getenv("GLD_FONT_DIR"); env && *env) return env;
    return assetPath("fonts");
}

std::filesystem::path FontRegistry::fallbackFile() {
    // The search runs once and its result is kept, even when it is empty, so fonts installed later
    // are not noticed and the trace appears once.
    static const std::filesystem::path found = [] {
        std::filesystem::path path;
        if (!FcInit()) return path;
        Pattern want(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans")));
        if (!want) return path;
        FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
        // Fontconfig expects both substitutions to be done before FcFontMatch; without them its
        // rules and defaults would not shape the match.
        FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
        FcDefaultSubstitute(want.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(nullptr, want.get(), &result));
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file) {
            path = reinterpret_cast<const char*>(file);
        }
        // FcFontMatch returns the nearest font, which need not be the one named or a scalable one,
        // so the file is checked like a registered face.
        if (path.empty() || !queryFile(path)) {
            path.clear();
            Trace::line("fonts: fontconfig offers no scalable fallback font; unknown faces draw nothing");
        }
        return path;
    }();
    return found;
}

int FontRegistry::registerDirectory(const std::filesystem::path& dir) {
    // Set here and in registerFace(), so that an explicit registration keeps ensureRegistered()
    // from adding the default folder on top.
    attemptedDefault_ = true;
    const FontManifest manifest = FontManifest::load(dir);
    int added = 0;
    for (const FontFace& f : manifest.faces) added += registerFace(f) ? 1 : 0;
    // Must follow the loop, because setDefaultFace() accepts registered names only.
    if (!manifest.defaultFace.empty() && !setDefaultFace(manifest.defaultFace)) {
        Trace::line("fonts: the default face \"" + manifest.defaultFace + "\" of " +
                    (dir / FontManifest::kFileName).string() + " is not registered; keeping \"" + defaultFace_ + "\"");
    }
    return added;
}

// A missing or unusable file does not by itself make this fail: the face is then registered with
// the fallback file. It returns false when the name is empty or taken, or when there is no
// fallback either.
bool FontRegistry::registerFace(const FontFace& f) {
    attemptedDefault_ = true;
    if (f.name.empty() || find(f.name)) {
        Trace::line("fonts: face \"" + f.name + "\" is registered already or has no name; " + f.file.string() +
                    " is not used for it");
        return false;
    }
    Entry entry;
    entry.face = f;
    // Written as a negated range so that NaN, for which both comparisons are false, also becomes
    // 18.
    if (!(entry.face.nominalSize > 0 && entry.face.nominalSize <= 500)) entry.face.nominalSize = 18;
    std::optional<FileFacts> facts = queryFile(f.file);
    if (!facts) {
        const std::filesystem::path fallback = fallbackFile();
        Trace::line("fonts: face \"" + f.name + "\" wants " + f.file.string() +
                    ", which is missing or no usable font; it is drawn with " +
                    (fallback.empty() ? std::string("nothing") : fallback.string()) + " instead");
        if (fallback.empty()) return false;
        // The facts must describe the file really used, since the weight and the alias below are
        // taken from them.
        facts = queryFile(fallback);
        if (!facts) return false;
        entry.face.file = fallback;
    }
    entry.fileIsBold = facts->weight >= FC_WEIGHT_BOLD;
    // Emboldening is asked for only when the face is bold and the file is not, so a bold file is
    // not thickened twice.
    registerWithFontconfig(entry.face.name, entry.face.file, *facts, entry.face.bold && !entry.fileIsBold);
    // The first face registered is the default until setDefaultFace() picks another.
    if (defaultFace_.empty()) defaultFace_ = entry.face.name;
    entries_.push_back(std::move(entry));
    ++revision_;
    return true;
}

void FontRegistry::ensureRegistered() {
    if (attemptedDefault_) return;
    // Set before the attempt, so a folder without usable faces is not read again on each call.
    attemptedDefault_ = true;
    registerDirectory(defaultDirectory());
}

bool FontRegistry::hasFace(std::string_view name) const { return find(name) != nullptr; }

std::optional<FontFace> FontRegistry::face(std::string_view name) const {
    if (const Entry* e = find(name)) return e->face;
    return std::nullopt;
}

std::vector<std::string> FontRegistry::faceNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.face.name);
    return names;
}

bool FontRegistry::setDefaultFace(std::string_view name) {
    if (!find(name)) return false;
    defaultFace_ = std::string(name);
    ++revision_;
    return true;
}

// An unknown name gets the size of the default face, in line with the face resolve() would draw it
// with; 18 is left for when there is no default.
float FontRegistry::nominalSize(std::string_view name) const {
    if (const Entry* e = find(name)) return e->face.nominalSize;
    if (const Entry* e = find(defaultFace_)) return e->face.nominalSize;
    return 18;
}

// Names must match exactly, including case. The pointer leads into entries_, so use it before
// another face is registered.
const FontRegistry::Entry* FontRegistry::find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.face.name == name) return &e;
    }
    return nullptr;
}

// Does not return null, but the entry may have an empty file when no fallback font exists; font()
// checks for that.
const FontRegistry::Entry* FontRegistry::resolve(std::string_view name) {
    if (const Entry* e = find(name)) return e;
    const Entry* standIn = find(defaultFace_);
    const bool bare = standIn == nullptr;
    if (bare) {
        // Built on first need, so the fallback search is not made while there is a default face.
        if (!bareFallback_) {
            Entry bare;
            bare.face.name = "fallback";
            bare.face.file = fallbackFile();
            bareFallback_ = std::move(bare);
        }
        standIn = &*bareFallback_;
    }
    // Each unknown name is traced once. The set stops growing at 1000 names, and further new names
    // are then drawn without a trace.
    if (warnedUnknown_.size() < 1000 && warnedUnknown_.insert(std::string(name)).second) {
        Trace::line("fonts: unknown face \"" + std::string(name) + "\"; drawing it with " +
                    (bare ? standIn->face.file.string() : "\"" + standIn->face.name + "\""));
    }
    return standIn;
}

std::shared_ptr<TtfFont> FontRegistry::font(std::string_view faceName, int pixelSize, int outlinePixels, bool bold) {
    const Entry* e = resolve(faceName);
    if (e->face.file.empty()) return nullptr;
    // A request for bold on a regular file gives true; on a file that is bold already it gives
    // false, whoever asks.
    const bool embolden = (bold || e->face.bold) && !e->fileIsBold;
    std::shared_ptr<TtfFont> f = cached(e->face.file, pixelSize, outlinePixels, embolden);
    // The file may have passed fontconfig's check and still fail to open. The second try is
    // skipped when the fallback is the file that just failed.
    if (!f && e->face.file != fallbackFile() && !fallbackFile().empty()) {
        f = cached(fallbackFile(), pixelSize, outlinePixels, embolden);
    }
    return f;
}

std::shared_ptr<TtfFont> FontRegistry::cached(const std::filesystem::path& file, int px, int outline, bool embolden) {
    // Keyed by file and not by face name, so faces that share a file share the opened font too.
    Key key{file.string(), px, outline, embolden};
    // Counts lookups as a clock: the slot with the lowest lastUse is the one unused for longest.
    ++useCounter_;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUse = useCounter_;
        return it->second.font;
    }
    // Room is made before the insertion, so the cache holds at most 48 fonts.
    if (cache_.size() >= kMaxCachedFonts) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        cache_.erase(oldest);  // a font still in use elsewhere lives on through its own share
    }
    // A null result is stored as well, so a file that failed is not opened again while its slot
    // lasts.
    Slot slot{TtfFont::open(file, px, outline, embolden), useCounter_};
    // Copied before the slot is moved into the map, which would leave slot.font empty.
    auto font = slot.font;
    cache_.emplace(std::move(key), std::move(slot));
    return font;
}

}  // namespace gld
