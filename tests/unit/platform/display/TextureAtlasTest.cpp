/*
 * Checks how a texture atlas turns an XML description into named sub-textures of one sheet, and
 * how it reports descriptions it can't use. The fixture routes trace lines into `traces`, so a
 * test can assert both which regions were kept and what was said about the others. Lookup by name
 * and by prefix comes first, then the texture coordinates of trimmed and rotated regions, then a
 * table of malformed descriptions, and last regions added and removed by hand. The expected
 * coordinates are sheet pixels divided by the sheet's 256 × 128 size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"

namespace gld {
namespace {

// Swaps the trace sink for the length of one test. The sink captures `this`, so it must not stay
// installed after the fixture is gone.
class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The line arrives as a string_view, so it is copied into a std::string of its own; the
        // test reads it long after the call has returned. The sink that was installed before is
        // kept for TearDown.
        previous_ = Trace::setSink([this](std::string_view l) { traces.emplace_back(l); });
    }
    // Puts the earlier sink back; otherwise the next trace line would run a lambda whose fixture
    // has been destroyed.
    void TearDown() override { Trace::setSink(previous_); }
    // The size matters to the tests: texture coordinates are expected as x / 256 and y / 128, and
    // the region at x 200 with width 100 ends at 300, past the right edge.
    std::shared_ptr<Texture> sheet = Texture::fromBitmap(Bitmap(256, 128));
    std::vector<std::string> traces;

private:
    Trace::Sink previous_;
};

// The description our own sprite sequences produce: single quotes, frames in name order.
constexpr const char* kSequence = R"(<TextureAtlas imagePath=''>
  <SubTexture name='OverlayPanel__healthBar0002' x='200' y='0' width='100' height='80'/>
  <SubTexture name='OverlayPanel__healthBar0000' x='0' y='0' width='100' height='80'/>
  <SubTexture name='OverlayPanel__healthBar0001' x='100' y='0' width='100' height='80'/>
  <SubTexture name='OverlayPanel__healthBar00010' x='0' y='80' width='10' height='10'/>
  <SubTexture name='OverlayPanel__staminaBar0000' x='0' y='90' width='10' height='10'/>
  <SubTexture name='Other0000' x='20' y='90' width='10' height='10'/>
</TextureAtlas>)";

TEST_F(TextureAtlasTest, TexturesByPrefixComeInAscendingNameOrder) {
    TextureAtlas atlas(sheet, kSequence, "OverlayPanel");
    EXPECT_EQ(atlas.size(), 6u);
    // Names are compared character by character, not as numbers. `00010` comes before `0002`
    // because their fourth digits are 1 and 2, and after `0001`, which is its beginning. The
    // description lists 0002 first, so document order would fail here.
    EXPECT_EQ(atlas.getNames("OverlayPanel__healthBar"),
              (std::vector<std::string>{"OverlayPanel__healthBar0000", "OverlayPanel__healthBar0001",
                                        "OverlayPanel__healthBar00010", "OverlayPanel__healthBar0002"}));
    const auto textures = atlas.getTextures("OverlayPanel__healthBar");
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(textures[0], atlas.getTexture("OverlayPanel__healthBar0000"));
    // An empty prefix matches every name, while an unknown prefix gives an empty list and an
    // unknown name a null pointer.
    EXPECT_EQ(atlas.getTextures("").size(), 6u);
    EXPECT_TRUE(atlas.getTextures("Nope").empty());
    EXPECT_EQ(atlas.getTexture("Nope"), nullptr);
    // The region that overhangs the sheet is traced but not dropped or shortened: it still reads
    // back with its full width of 100.
    EXPECT_EQ(atlas.getRegion("OverlayPanel__healthBar0002"), (Rectangle{200, 0, 100, 80}));
    // Every sub-texture shares the sheet's pixels.
    EXPECT_EQ(textures[2]->source(), sheet->source());
    // The atlas sheet in this test is only 256 wide: the region at x 200 reaches past it.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("OverlayPanel__healthBar0002"), std::string::npos);
}

TEST_F(TextureAtlasTest, FramesAndRotationShapeTheTexture) {
    TextureAtlas atlas(sheet, R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="trimmed" x="16" y="32" width="40" height="20" frameX="-5" frameY="-8" frameWidth="50" frameHeight="36"/>
        <SubTexture name="turned" x="64" y="0" width="20" height="40" rotated="true"/>
        <SubTexture name="noFrame" x="0" y="0" width="10" height="10" frameX="0" frameY="0" frameWidth="0" frameHeight="0"/>
      </TextureAtlas>)",
                       "frames");
    const auto trimmed = atlas.getTexture("trimmed");
    EXPECT_EQ(trimmed->width(), 50);  // the untrimmed size
    EXPECT_EQ(trimmed->height(), 36);
    // The frame changes only the reported size. The content stays 40 wide, and uvAt runs over the
    // stored pixels alone: (1, 1) is (16 + 40, 32 + 20) = (56, 52) on the sheet.
    EXPECT_EQ(trimmed->contentWidth(), 40);
    const Point tl = trimmed->uvAt(0, 0), br = trimmed->uvAt(1, 1);
    EXPECT_DOUBLE_EQ(tl.x, 16.0 / 256);
    EXPECT_DOUBLE_EQ(tl.y, 32.0 / 128);
    EXPECT_DOUBLE_EQ(br.x, 56.0 / 256);
    EXPECT_DOUBLE_EQ(br.y, 52.0 / 128);

    // Stored a quarter turn clockwise: shown 40 wide and 20 high; the shown top-left corner is
    // the stored top-right one, the shown top-right corner the stored bottom-right one.
    const auto turned = atlas.getTexture("turned");
    EXPECT_TRUE(atlas.getRotation("turned"));
    EXPECT_EQ(turned->width(), 40);
    EXPECT_EQ(turned->height(), 20);
    const Point shownTopLeft = turned->uvAt(0, 0), shownTopRight = turned->uvAt(1, 0);
    // The stored region covers x 64 to 84 and y 0 to 40, so its top-right corner is at (84, 0) and
    // its bottom-right one at (84, 40).
    EXPECT_DOUBLE_EQ(shownTopLeft.x, 84.0 / 256);
    EXPECT_DOUBLE_EQ(shownTopLeft.y, 0);
    EXPECT_DOUBLE_EQ(shownTopRight.x, 84.0 / 256);
    EXPECT_DOUBLE_EQ(shownTopRight.y, 40.0 / 128);

    EXPECT_FALSE(atlas.getFrame("noFrame").has_value());  // a frame of no size is no frame
    // An image takes its size from the frame, so a trimmed texture occupies the same space as the
    // untrimmed picture.
    auto image = std::make_shared<Image>(trimmed);
    EXPECT_EQ(image->width(), 50);
    EXPECT_TRUE(traces.empty());

    // A region of a region.
    SubTexture inner(turned, {10, 5, 20, 10});
    // The inner offset (10, 5) is in shown coordinates. Going 10 right in the shown picture goes
    // 10 down the sheet, and 5 down goes 5 left from x 84, which gives (79, 10).
    const Point innerTopLeft = inner.uvAt(0, 0);
    EXPECT_DOUBLE_EQ(innerTopLeft.x, (84.0 - 5) / 256);
    EXPECT_DOUBLE_EQ(innerTopLeft.y, 10.0 / 128);
}

TEST_F(TextureAtlasTest, HostileDescriptionsNeverCrashAndSayWhatIsWrong) {
    // A faulty entry costs only itself: in the "no name" row the nameless element is dropped while
    // its neighbour, which lacks x and y, is kept. A repeated name leaves one region, not two.
    struct Case {
        const char* what;
        const char* xml;
        std::size_t kept;
        const char* traceNames;  // a word every trace line must contain
    } cases[] = {
        {"not xml", "<TextureAtlas><SubTexture name='a'", 0, "bad.xml"},
        {"empty", "", 0, "bad.xml"},
        {"another root", "<Atlas><SubTexture name='a' x='0' y='0' width='1' height='1'/></Atlas>", 0, "bad.xml"},
        {"no name",
         "<TextureAtlas><SubTexture x='0' y='0' width='1' height='1'/><SubTexture name='b' width='2' "
         "height='2'/></TextureAtlas>",
         1, "bad.xml"},
        {"letters for numbers",
         "<TextureAtlas><SubTexture name='a' x='zero' y='0' width='1' height='1'/></TextureAtlas>", 0, "'a'"},
        {"huge number", "<TextureAtlas><SubTexture name='a' x='1e999' y='0' width='1' height='1'/></TextureAtlas>", 0,
         "'a'"},
        {"not a number", "<TextureAtlas><SubTexture name='a' x='nan' y='0' width='1' height='1'/></TextureAtlas>", 0,
         "'a'"},
        {"negative size", "<TextureAtlas><SubTexture name='a' x='0' y='0' width='-4' height='1'/></TextureAtlas>", 0,
         "'a'"},
        {"twice",
         "<TextureAtlas><SubTexture name='a' x='0' y='0' width='1' height='1'/><SubTexture name='a' x='1' y='0' "
         "width='1' height='1'/></TextureAtlas>",
         1, "'a'"},
    };
    for (const Case& c : cases) {
        // The sink gathers lines across rows, so without this a silent row would pass on the lines
        // of the row before it.
        traces.clear();
        TextureAtlas atlas(sheet, c.xml, "bad.xml");
        EXPECT_EQ(atlas.size(), c.kept) << c.what;
        EXPECT_FALSE(traces.empty()) << c.what;
        for (const auto& t : traces) {
            EXPECT_NE(t.find(c.traceNames), std::string::npos) << c.what << ": " << t;
            // Each line must also carry the name given to the constructor, so a reader can tell
            // which description is at fault.
            EXPECT_NE(t.find("bad.xml"), std::string::npos) << c.what << ": " << t;
        }
    }
}

TEST_F(TextureAtlasTest, RegionsCanBeAddedAndRemoved) {
    TextureAtlas atlas(sheet);
    atlas.addRegion("b", {0, 0, 4, 4});
    atlas.addRegion("a", {4, 0, 4, 4});
    atlas.addRegion("b", {8, 0, 2, 2});  // replaces
    // The list is sorted although "b" was added first, and the replaced name appears once.
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"a", "b"}));
    // The width of 2 belongs to the second "b"; the first was 4 wide.
    EXPECT_EQ(atlas.getTexture("b")->width(), 2);
    atlas.removeRegion("a");
    EXPECT_EQ(atlas.getNames(), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace gld
