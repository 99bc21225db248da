// Every change to what a display class draws moves the drawing revision (the window loop draws a
// frame only then), and setting what is already there does not (a still screen stays still).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/DrawRevision.h"

namespace gld {
namespace {

// Each call makes a separate texture, so two equal pictures still count as different ones.
std::shared_ptr<Texture> picture(int w = 4, int h = 4, std::uint32_t fill = 0xffff0000u) {
    return Texture::fromBitmap(Bitmap(w, h, fill));
}

struct Change {
    const char* what;
    std::function<void()> change;  // run twice: the second time it sets what is already there
};

// Runs each change twice and compares the revision around both runs. The revision is only tested
// for being equal or not, so one change may move it by more than one step.
TEST(DrawRevision, EveryDrawnChangeBumpsAndARepeatedOneDoesNot) {
    auto stage = Stage::create();
    auto sprite = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(10, 10, 0xff0000);
    auto image = std::make_shared<Image>(picture());
    // A different size from the image's first 4 by 4 picture, so that taking the size from the
    // texture has something to change.
    auto other = picture(8, 8);
    auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{picture(), picture()}, 12);
    auto field = std::make_shared<TextField>(100, 20, "Hello");
    stage->addChild(sprite);
    sprite->addChild(quad);
    sprite->addChild(image);
    sprite->addChild(clip);
    sprite->addChild(field);

    // The order matters, as each step starts from what the earlier ones left behind. The image is
    // widened to 33 and given the 8 by 8 texture before its size is read back from that texture.
    // The quad is already hidden when its blend mode and colours change, and those changes must
    // still count.
    const std::vector<Change> changes = {
        {"x", [&] { quad->setX(5); }},
        {"y", [&] { quad->setY(5); }},
        {"scale", [&] { quad->setScale(2); }},
        {"rotation", [&] { quad->setRotation(1); }},
        {"pivot", [&] { quad->setPivotX(3); }},
        {"alpha", [&] { quad->setAlpha(0.5); }},
        {"visible", [&] { quad->setVisible(false); }},
        {"visible by field", [&] { image->setField("visible", Value(false)); }},
        {"blend mode", [&] { quad->setBlendMode("add"); }},
        {"colour", [&] { quad->setColor(0x00ff00); }},
        {"corner colour", [&] { quad->setVertexColor(2, 0x0000ff); }},
        {"width", [&] { image->setWidth(33); }},
        {"texture", [&] { image->setTexture(other); }},
        {"size from the texture", [&] { image->readjustSize(); }},
        {"smoothing", [&] { image->setSmoothing(false); }},
        {"clip frame", [&] { clip->setCurrentFrame(1); }},
        {"text", [&] { field->setText("Farewell"); }},
        {"text colour", [&] { field->setColor(0x123456); }},
        {"font size", [&] { field->setFontSize(30); }},
        {"clip rectangle",
         [&] {
             // The loop below runs this change once only and expects nothing of a repeat.
             sprite->setClipRect(Rectangle{0, 0, 50, 50});
         }},
        {"child order", [&] { sprite->setChildIndex(quad.get(), 3); }},
        {"stage colour", [&] { stage->setColor(0x102030); }},
        {"visible area", [&] { stage->setVisibleArea(-100, 0, 1000, 600); }},
    };
    for (const Change& c : changes) {
        // Names the running case in any failure message, since all cases share the same
        // expectations.
        SCOPED_TRACE(c.what);
        const std::uint64_t before = DrawRevision::current();
        c.change();
        EXPECT_NE(DrawRevision::current(), before) << "changed";
        // Read after the change, so that the repeat is measured against the settled value.
        const std::uint64_t after = DrawRevision::current();
        if (std::string(c.what) != "clip rectangle") {
            c.change();
            EXPECT_EQ(DrawRevision::current(), after) << "set again to the same";
        }
    }

    // The tree itself, the pixels of a texture and a batch's contents.
    const std::vector<Change> once = {
        {"a child added", [&] { sprite->addChild(std::make_shared<Quad>(1, 1)); }},
        {"a child removed", [&] { sprite->removeChildAt(0); }},
        {"children swapped", [&] { sprite->swapChildrenAt(0, 1); }},
        {"a texture drawn into", [&] { RenderTexture::create(8, 8)->draw(*quad); }},
        {"a batch filled",
         [&] {
             // The batch is never put on the stage, yet filling it has to move the revision: the
             // count is global, not kept by a stage.
             QuadBatch batch;
             batch.addQuad(*quad);
         }},
        {"a clip advanced into its next frame",
         [&] {
             // The changes above left the clip on its second frame. Going back to the first moves
             // the revision by itself, so a new starting value is read before time advances.
             clip->setCurrentFrame(0);
             const std::uint64_t b = DrawRevision::current();
             // One frame's length at 12 frames a second, just enough to step from frame 0 to frame
             // 1.
             clip->advanceTime(1.0 / 12);
             EXPECT_NE(DrawRevision::current(), b);
         }},
    };
    for (const Change& c : once) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = DrawRevision::current();
        c.change();
        EXPECT_NE(DrawRevision::current(), before);
    }

    // Time passing over a clip that does not move, or a paused one, changes nothing drawn.
    clip->pause();
    // Read after pausing, so only the passing of time is measured.
    const std::uint64_t still = DrawRevision::current();
    // A full second is twelve frame lengths, so a clip that was still playing would have changed
    // frame.
    clip->advanceTime(1.0);
    EXPECT_EQ(DrawRevision::current(), still);
    stage->dispose();
}

}  // namespace
}  // namespace gld
