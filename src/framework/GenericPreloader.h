#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/render/Bitmap.h"

namespace gld {

class Image;
class ShadowedTextField;

// The framework's default loading bar: a frame of 260 × 35 at (0, 35) with a greyed track, the
// filled bar (245 × 21 at (7.5, 42), horizontal scale 0.01 at start), the percentage under the
// frame (top at 75, "   0%   " at start) and the title line above it ("LOADING"), in this child
// order: background, "bar", "copy", "label". The texts use the framework's rounded bold face
// ("Arial Rounded MT Bold", served by the bundled Comfortaa Bold) at 22, white with a black
// shadow on a dark stage and dark grey with a white shadow on a light one.
class GenericPreloader : public Sprite {
public:
    static constexpr const char* kFaceName = "Arial Rounded MT Bold";
    static constexpr double kFrameWidth = 260;
    static constexpr double kFrameHeight = 35;
    static constexpr double kBarWidth = 245;
    static constexpr double kBarHeight = 21;

    // Text colours from the root's stage colour (black when there is no root).
    GenericPreloader();
    // Text colours for a stage of colour `stageColor` (0xRRGGBB).
    explicit GenericPreloader(std::uint32_t stageColor);

    std::shared_ptr<Image> bar() const { return bar_; }
    std::shared_ptr<ShadowedTextField> copy() const { return copy_; }
    std::shared_ptr<ShadowedTextField> label() const { return label_; }
    // Keeps the percentage centred under the frame (its box spans the frame).
    void layoutCopy();
    // The frame's glow is an effect around the bar, not part of its size: the bar is as wide as its
    // frame (260 at scale 1), so centring it on the stage centres the frame.
    double width() const override;
    std::string className() const override { return "GenericPreloader"; }

    // White text on stages below 0xFF777777, taken with a full alpha byte.
    static bool lightText(std::uint32_t stageColor);
    // Registers the bar's face with the font registry once.
    static void registerFace();
    // The pictures of the frame (with its glow, 280 × 55 for the frame's 260 × 35) and of the bar.
    static Bitmap frameBitmap();
    static Bitmap barBitmap();

private:
    void build(std::uint32_t stageColor);

    std::shared_ptr<Image> background_;
    std::shared_ptr<Image> bar_;
    std::shared_ptr<ShadowedTextField> copy_;
    std::shared_ptr<ShadowedTextField> label_;
};

}  // namespace gld
