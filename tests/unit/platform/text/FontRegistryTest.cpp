/*
 * Checks that faces named in a manifest can be used both through FontRegistry and by other code
 * that asks fontconfig for them, such as librsvg. Some tests use the shared registry with the
 * game's own fonts, others a private registry over a ScratchFontDir with broken or copied files.
 * Registering comes first in each case except the one that checks an empty registry. Throughout, a
 * request for a font must yield a usable one, with a trace when it is not the one asked for.
 */
#include "platform/text/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "TextTestSupport.h"

namespace gld {
namespace {

using testing::TraceCapture;

// A scratch font folder with a faces.txt of our making.
class ScratchFontDir {
public:
    // Writes the manifest at once. Font files it names are added with write, which must happen
    // before the folder is registered.
    explicit ScratchFontDir(std::string_view faces) {
        dir_ = std::filesystem::temp_directory_path() /
               ("gld-fonts-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        write("faces.txt", faces);
    }
    ~ScratchFontDir() {
        // A destructor must not throw, so a failed removal is ignored through the error code.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    // Counts the folders made in this process. Together with the process id it gives each instance
    // a path of its own.
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
};

// The file fontconfig picks for a family name, as pango asks for it.
std::filesystem::path fontconfigFileFor(const std::string& family) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The two substitute calls apply the configured rules and then fill in default properties.
    // Fontconfig expects both before a match.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    // Fontconfig returns the nearest font even when the family is unknown, so a non-null match
    // proves nothing; callers have to compare the file.
    FcPattern* match = FcFontMatch(nullptr, p, &result);
    std::filesystem::path file;
    FcChar8* f = nullptr;
    // The string belongs to the match pattern, so it is copied into the path before the pattern is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<char*>(f);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(p);
    return file;
}

// A line of SVG text drawn by librsvg, as ARGB pixels.
std::vector<std::uint32_t> svgText(const std::string& fontAttributes) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='60'><text x='4' y='44' " +
                            fontAttributes + " font-size='40'>Galdimere 1000</text></svg>";
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) return {};
    // Cairo draws straight into this vector, so it must not be resized while the surface exists. A
    // row is 300 pixels of 4 bytes each.
    std::vector<std::uint32_t> pixels(300 * 60, 0);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, 300,
                                            60, 300 * 4),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, 300, 60};
    rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error);
    if (error) g_error_free(error);
    // Pending drawing has to be flushed before the pixels are read directly.
    cairo_surface_flush(surface.get());
    return pixels;
}

TEST(FontRegistry, TheGameFacesAreRegisteredAndFontconfigServesEachWithItsOwnFile) {
    FontRegistry& registry = FontRegistry::shared();
    registry.ensureRegistered();
    for (const char* name : {"Albertus-Bold50", "Albertus-Medium18", "ZuvadivAvaza34", "ZuvadivAvaza24"}) {
        const auto face = registry.face(name);
        ASSERT_TRUE(face) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(face->file)) << name;
        EXPECT_EQ(face->file.parent_path(), FontRegistry::defaultDirectory()) << name << ": the committed copy";
        // The same font may also be installed on the machine; the file name tells the face apart.
        EXPECT_EQ(fontconfigFileFor(name).filename(), face->file.filename()) << name;
        EXPECT_TRUE(registry.font(name, 20)) << name;
    }
}

TEST(FontRegistry, AnSvgAskingForAFaceNameDrawsWithThatFace) {
    FontRegistry& registry = FontRegistry::shared();
    registry.ensureRegistered();
    const auto face = registry.face("Albertus-Bold50");
    ASSERT_TRUE(face);
    int count = 0;
    // Reads the family and weight from the font file itself, so that the test can ask for the same
    // font in the ordinary way.
    FcPattern* facts = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face->file.c_str()), 0, nullptr, &count);
    ASSERT_TRUE(facts);
    FcChar8* family = nullptr;
    int weight = 0;
    FcPatternGetString(facts, FC_FAMILY, 0, &family);
    FcPatternGetInteger(facts, FC_WEIGHT, 0, &weight);
    // Family points into the facts pattern, so the text is built before the pattern is destroyed.
    const std::string byFamily = std::string("font-family='") + reinterpret_cast<char*>(family) + "' font-weight='" +
                                 (weight >= FC_WEIGHT_BOLD ? "bold" : "normal") + "'";
    FcPatternDestroy(facts);

    const auto byFace = svgText("font-family='Albertus-Bold50'");
    ASSERT_FALSE(byFace.empty());
    // Asking by face name and asking by real family and weight must give identical pixels.
    EXPECT_EQ(byFace, svgText(byFamily));
    // An unknown family is drawn with a substitute font. Without this check, two requests that
    // both fell back would pass the one above.
    EXPECT_NE(byFace, svgText("font-family='No Such Family At All'"));
}

TEST(FontRegistry, AFaceWhoseFileIsUnusableFallsBackWithATraceNamingIt) {
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;  // written unless empty-named
        // Decides whether the file is created at all. An empty file and a missing one both have
        // empty bytes, so the content cannot tell them apart.
        bool write;
    };
    const Case cases[] = {
        {"a missing file", "Gone.ttf", "", false},
        {"an empty file", "Empty.ttf", "", true},
        {"a file that is no font", "Junk.otf", std::string(4096, '\x5a'), true},
        {"a truncated font header", "Cut.ttf", std::string("\x00\x01\x00\x00\x00\x10", 6), true},
    };
    for (const auto& c : cases) {
        ScratchFontDir dir(std::string("Broken-Face ") + c.file + " 30\n");
        if (c.write) dir.write(c.file, c.bytes);
        FontRegistry registry;
        TraceCapture trace;
        // A face with an unusable file still counts as registered, because its name is kept and
        // pointed at the fallback file.
        EXPECT_EQ(registry.registerDirectory(dir.path()), 1) << c.what;
        EXPECT_TRUE(trace.saw("Broken-Face", c.file)) << c.what;
        const auto face = registry.face("Broken-Face");
        ASSERT_TRUE(face) << c.what;
        EXPECT_EQ(face->file, FontRegistry::fallbackFile()) << c.what;
        const auto font = registry.font("Broken-Face", 30);
        ASSERT_TRUE(font) << c.what;
        // A positive width shows that the fallback font really has glyphs and is not merely a
        // non-null object.
        EXPECT_GT(font->textWidth("Galdimere"), 0) << c.what;
    }
}

TEST(FontRegistry, UnknownFacesUseTheDefaultFaceAndAreTracedOncePerName) {
    ScratchFontDir dir("Comic Comic.otf 20\nOther Comic.otf 30 bold\ndefault Other\n");
    std::ifstream src(FontRegistry::defaultDirectory() / "ComicNeue-Bold.otf", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(src)), std::istreambuf_iterator<char>());
    // Only the first face has a file, filled with a real font from the default folder; the second
    // names the same one.
    dir.write("Comic.otf", bytes);
    FontRegistry registry;
    ASSERT_EQ(registry.registerDirectory(dir.path()), 2);
    EXPECT_EQ(registry.defaultFace(), "Other");

    TraceCapture trace;
    const auto standIn = registry.font("Missing-Face", 20);
    ASSERT_TRUE(standIn);
    // Both requests must return the same font object, not just two that look alike.
    EXPECT_EQ(standIn, registry.font("Other", 20)) << "the very font of the default face";
    EXPECT_TRUE(trace.saw("Missing-Face", "Other"));
    const std::size_t traced = trace.lines.size();
    // Another size of the same unknown name: a new font may be needed, but no new trace.
    registry.font("Missing-Face", 30);
    EXPECT_EQ(trace.lines.size(), traced) << "traced once per name";
    // 30 is the size listed for Other, so an unknown face takes the default face's nominal size as
    // well.
    EXPECT_FLOAT_EQ(registry.nominalSize("Missing-Face"), 30);
}

TEST(FontRegistry, WithNothingRegisteredTextStillGetsAFont) {
    FontRegistry registry;
    TraceCapture trace;
    const auto font = registry.font("Albertus-Bold50", 24);
    ASSERT_TRUE(font);
    EXPECT_GT(font->textWidth("Galdimere"), 0);
    EXPECT_TRUE(trace.saw("unknown face", "Albertus-Bold50"));
}

TEST(FontRegistry, AFontHeldByADrawingOutlivesItsEvictionFromTheCache) {
    FontRegistry& registry = FontRegistry::shared();
    registry.ensureRegistered();
    const auto held = registry.font("Albertus-Medium18", 17);
    ASSERT_TRUE(held);
    const int before = held->textWidth("Sir Percival");
    // Asks for 200 sizes, twice the bound checked below, so the cache has to drop entries while
    // held is still in use.
    for (int px = 100; px < 300; ++px) registry.font("Albertus-Medium18", px);
    EXPECT_LT(registry.cachedFonts(), 100u) << "the cache stays bounded";
    // Measuring again uses the held font after the evictions, which works only if the caller's
    // handle keeps it alive.
    EXPECT_EQ(held->textWidth("Sir Percival"), before);
}

}  // namespace
}  // namespace gld
