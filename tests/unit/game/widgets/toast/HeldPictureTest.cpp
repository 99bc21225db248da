#include "ToastTestSupport.h"

#include <string>

#include "game/toolkit/DrawnClip.h"
#include "game/widgets/HeldPicture.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextureSource.h"
#include "support/TraceCapture.h"

namespace gld::toasttest {
namespace {

using HeldPictureTest = ToastTest;

constexpr std::string_view kPool = "OverlayPanel";

TEST_F(HeldPictureTest, APictureIsHeldOnceWhileShownAndLetGoOnce) {
    auto owner = std::make_shared<Sprite>();
    HeldPicture picture;
    const auto dress = [](DrawnClip& clip) { clip.child("amtText").setText("7"); };
    picture.show(*owner, "Test", "MiniTextMC", 1, kPool, "heldTest", dress);
    ASSERT_TRUE(picture.image());
    EXPECT_FALSE(picture.image()->touchable());
    EXPECT_EQ(picture.image()->parent(), owner.get());
    EXPECT_EQ(TexturePackHold::holders(kPool, "heldTest"), 1);

    // Showing again replaces the picture without holding the key twice.
    picture.show(*owner, "Test", "MiniTextMC", 1, kPool, "heldTest", dress);
    EXPECT_EQ(owner->numChildren(), 1);
    EXPECT_EQ(TexturePackHold::holders(kPool, "heldTest"), 1);

    // Another widget's hold on the same key survives this one's release, however often it runs.
    const TexturePackHold another(kPool, "heldTest");
    picture.release();
    picture.release();
    EXPECT_FALSE(picture.image());
    EXPECT_FALSE(picture.held());
    EXPECT_EQ(owner->numChildren(), 0);
    EXPECT_EQ(TexturePackHold::holders(kPool, "heldTest"), 1);
    EXPECT_TRUE(TexturePack::getTexturePack(kPool, "heldTest"));
}

TEST_F(HeldPictureTest, APictureShowsTheFrameItWasAskedFor) {
    // The fixture's frames differ only in the colour of their plate: a style's picture is that
    // style's frame, not the clip's first.
    auto owner = std::make_shared<Sprite>();
    const auto plate = [&](int frame) {
        HeldPicture picture;
        picture.show(*owner, "Test", "MiniTextMC", frame, kPool, "heldFrame" + std::to_string(frame), nullptr);
        const Bitmap& pixels = picture.image()->texture()->source()->bitmap();
        const std::uint32_t corner = pixels.at(pixels.width / 2 - 25, pixels.height / 2);
        picture.release();
        return corner;
    };
    const std::uint32_t first = plate(1), fourth = plate(4), fifth = plate(5);
    EXPECT_NE(first, 0u) << "the plate is drawn";
    EXPECT_NE(fourth, first);
    EXPECT_NE(fifth, fourth);
}

TEST_F(HeldPictureTest, AnUndrawablePictureOrAMissingFrameIsTracedAndTheWidgetGoesOn) {
    auto owner = std::make_shared<Sprite>();
    TraceCapture traces;
    // Before the display has its GPU context no picture can be drawn.
    TexturePack::setContextReady(false);
    HeldPicture missing;
    missing.show(*owner, "Test", "MiniTextMC", 1, kPool, "heldMissing", nullptr);
    TexturePack::setContextReady(true);
    EXPECT_TRUE(traces.saw("Test: no picture for heldMissing ("));
    EXPECT_EQ(owner->numChildren(), 0);
    EXPECT_FALSE(missing.image());
    EXPECT_FALSE(missing.held());
    EXPECT_EQ(TexturePackHold::holders(kPool, "heldMissing"), 0);
    missing.release();  // nothing to let go of

    HeldPicture offFrame;
    offFrame.show(*owner, "Test", "MiniTextMC", 99, kPool, "heldOffFrame", nullptr);
    EXPECT_TRUE(traces.saw("Test: MiniTextMC has no frame 99"));
    EXPECT_TRUE(offFrame.image());
    EXPECT_EQ(TexturePackHold::holders(kPool, "heldOffFrame"), 1);
    offFrame.release();
    EXPECT_FALSE(TexturePack::getTexturePack(kPool, "heldOffFrame"));
}

// Disposal first, then the widget's own close: the widget closes once, so the hold of a text that
// shares its picture is not released for it.
TEST_F(HeldPictureTest, ADisposedTextClosesOnceAndLeavesItsTwinsHold) {
    auto layer = std::make_shared<Sprite>();
    stage->addChild(layer);
    auto first = MiniText::create(Value(50), 400, 550, 10);
    auto twin = MiniText::create(Value(50), 400, 550, 10);
    layer->addChild(first);
    layer->addChild(twin);
    ASSERT_EQ(TexturePackHold::holders(kPool, first->sequence()), 2);

    first->removeFromParent(true);
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(first->picture());
    first->killMe();
    first->dispose();
    EXPECT_EQ(TexturePackHold::holders(kPool, twin->sequence()), 1);
    EXPECT_TRUE(TexturePack::getTexturePack(kPool, twin->sequence()));
    EXPECT_TRUE(twin->picture());

    twin->killMe();
    EXPECT_FALSE(twin->parent());
    EXPECT_EQ(TexturePackHold::holders(kPool, twin->sequence()), 0);
    EXPECT_FALSE(TexturePack::getTexturePack(kPool, twin->sequence()));
}

}  // namespace
}  // namespace gld::toasttest
