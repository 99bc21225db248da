/*
 * Builds a loading panel from two bitmaps computed pixel by pixel and two text fields. The frame
 * bitmap carries the glow and the grey track, the bar bitmap the coloured fill that lies over the
 * track. build() makes both and adds the children back to front, choosing the text colours from
 * the stage colour. The glow makes the frame bitmap larger than the visible frame, so positions
 * and width() take kGlow back off.
 */
#include "framework/GenericPreloader.h"

#include <algorithm>
#include <cmath>

#include "framework/AdjustColors.h"
#include "framework/ShadowedTextField.h"
#include "framework/Skellow.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/render/PixelConversion.h"
#include "platform/text/FontRegistry.h"

namespace gld {
namespace {

constexpr int kGlow = 10;  // the frame's outer glow reaches this far

// Blends each channel separately and drops any alpha: black and white at 0.5 give 0x808080.
// Callers add the alpha with opaque().
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [&](int s) {
        const double x = ((a >> s) & 0xff) * (1 - t) + ((b >> s) & 0xff) * t;
        return static_cast<std::uint32_t>(std::lround(x)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// How much of an inner shadow of offset `dy` and vertical blur `blur` falls on row `y` of a
// shape `h` high: the part of the blurred, shifted outside that lies over the row.
double innerShadow(double y, double h, double dy, double blur) {
    // In barBitmap(), with dy 10 and blur 10, row 9 has its centre at -0.5 and its window from
    // -5.5 to 4.5. Of that, 4.5 lies inside the shape, so the shadow is 0.55.
    const double centre = y + 0.5 - dy;
    const double lo = centre - blur / 2, hi = centre + blur / 2;
    const double inside = std::max(0.0, std::min(hi, h) - std::max(lo, 0.0));
    // Without blur the window has no height to divide by, so the edge is hard: full shadow outside
    // the shape, none inside.
    return blur <= 0 ? (centre < 0 || centre > h ? 1.0 : 0.0) : 1.0 - inside / blur;
}

std::uint32_t opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

}  // namespace

// The colours are compared as whole numbers, so red decides unless it is exactly 0x77: 0x0000FF
// and 0x76FFFF get light text, 0x780000 and 0x777777 itself get dark.
bool GenericPreloader::lightText(std::uint32_t stageColor) { return (0xff000000u | stageColor) < 0xff777777u; }

void GenericPreloader::registerFace() {
    static bool done = false;
    FontRegistry& fonts = FontRegistry::shared();
    fonts.ensureRegistered();
    // The face is registered here at most once in the process, and not at all if another caller
    // has already added it under this name.
    if (done || fonts.hasFace(kFaceName)) return;
    done = true;
    fonts.registerFace(FontFace{kFaceName, FontRegistry::defaultDirectory() / "Comfortaa-Bold.ttf", 22, true});
}

Bitmap GenericPreloader::frameBitmap() {
    const int w = static_cast<int>(kFrameWidth) + 2 * kGlow, h = static_cast<int>(kFrameHeight) + 2 * kGlow;
    Bitmap out(w, h, 0);
    // Outer glow: black, strength 0.18, fading over the blur distance.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = std::max({kGlow - x + 0.5, x + 0.5 - (kGlow + kFrameWidth), 0.0});
            const double dy = std::max({kGlow - y + 0.5, y + 0.5 - (kGlow + kFrameHeight), 0.0});
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= 0 || d >= kGlow) continue;
            // Squared, so the glow drops quickly near the frame: at distance 5 it is 0.18 × 0.25 =
            // 0.045, an alpha of 11.
            const double a = 0.18 * (1 - d / kGlow) * (1 - d / kGlow);
            out.set(x, y, static_cast<std::uint32_t>(std::lround(a * 255)) << 24);
        }
    // The white frame, and on it the track, greyed by the colour matrix.
    const ColorMatrixFilter grey = AdjustColors::HSB(0, -100, 28, 0);
    const std::uint32_t track = grey.applyRgb(0xB8CD00), shade = grey.applyRgb(0xCEE600);
    const int tx = kGlow + static_cast<int>((kFrameWidth - kBarWidth) / 2);
    const int ty = kGlow + static_cast<int>((kFrameHeight - kBarHeight) / 2);
    // Written after the glow, so it overwrites any glow pixels that fall inside the frame; the
    // track in turn is drawn over the white.
    for (int y = 0; y < static_cast<int>(kFrameHeight); ++y)
        for (int x = 0; x < static_cast<int>(kFrameWidth); ++x) out.set(kGlow + x, kGlow + y, 0xffffffffu);
    for (int y = 0; y < static_cast<int>(kBarHeight); ++y) {
        // The negative offset puts the shade at the bottom: it begins below row h - 23 and is full
        // from row h - 8.
        const std::uint32_t c = mix(track, shade, innerShadow(y, kBarHeight, -15, 15));
        for (int x = 0; x < static_cast<int>(kBarWidth); ++x) out.set(tx + x, ty + y, opaque(c));
    }
    return out;
}

Bitmap GenericPreloader::barBitmap() {
    Bitmap out(static_cast<int>(kBarWidth), static_cast<int>(kBarHeight), 0);
    for (int y = 0; y < out.height; ++y) {
        // Here the shade lies at the top: full on rows 0 to 4, fading out by row 15.
        const std::uint32_t c = mix(0xB8CD00, 0xD8F000, innerShadow(y, kBarHeight, 10, 10));
        for (int x = 0; x < out.width; ++x) out.set(x, y, opaque(c));
    }
    return out;
}

GenericPreloader::GenericPreloader() {
    // Black stands in when there is no instance or no stage yet, which leads to light text.
    std::uint32_t color = 0x000000;
    if (auto root = Skellow::instance())
        if (const Stage* s = root->nativeStage()) color = s->color();
    build(color);
}

GenericPreloader::GenericPreloader(std::uint32_t stageColor) { build(stageColor); }

void GenericPreloader::build(std::uint32_t stageColor) {
    // Must come before the text fields below, which name this face.
    registerFace();
    const bool light = lightText(stageColor);
    const std::uint32_t text = light ? 0xFFFFFF : 0x333333;
    const std::uint32_t shadow = light ? 0x000000 : 0xFFFFFF;
    // A distance of 2 at 45 degrees, about 1.41 on each axis.
    const double off = 2 * std::cos(M_PI / 4);

    background_ = std::make_shared<Image>(Texture::fromBitmap(frameBitmap()));
    // Moved back by the glow margin, so that the white frame itself starts at (0, 35).
    background_->setPosition(-kGlow, 35 - kGlow);
    background_->setName("background");
    addChild(background_);

    bar_ = std::make_shared<Image>(Texture::fromBitmap(barBitmap()));
    bar_->setName("bar");
    // The same centring as the track in frameBitmap(), so the bar covers it; change the two
    // together.
    bar_->setPosition((kFrameWidth - kBarWidth) / 2, 35 + (kFrameHeight - kBarHeight) / 2);
    // A sliver of the full width, to go with the text that starts at 0%.
    bar_->setScaleX(0.01);
    addChild(bar_);

    copy_ =
        std::make_shared<ShadowedTextField>(kFrameWidth, 30, "   0%   ", kFaceName, 22, text, shadow, off, off, 0.25);
    copy_->setName("copy");
    copy_->setHAlign(TextAlign::Center);
    copy_->setVAlign(TextVAlign::Top);
    copy_->setPosition(0, 75);
    addChild(copy_);

    label_ = std::make_shared<ShadowedTextField>(kFrameWidth, kFrameHeight, "LOADING", kFaceName, 22, text, shadow, off,
                                                 off, 0.25);
    label_->setName("label");
    label_->setHAlign(TextAlign::Center);
    label_->setVAlign(TextVAlign::Center);
    label_->setPosition(0, 0);
    addChild(label_);
}

// The glow on both sides is part of the sprite's width and scales with it: at a scale of 0.5, 10
// comes off instead of 20. abs() keeps this right for a mirrored sprite.
double GenericPreloader::width() const { return std::max(0.0, Sprite::width() - 2 * kGlow * std::abs(scaleX())); }

void GenericPreloader::layoutCopy() {
    // Recentres from the current box width; a box wider than the frame gets a negative x and
    // overhangs equally on both sides.
    if (copy_) copy_->setX((kFrameWidth - copy_->boxWidth()) / 2);
}

}  // namespace gld
