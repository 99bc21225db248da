#pragma once
#include "platform/render/Renderer.h"

namespace gld {

// Fits the logical stage (800 × 600 units) into a window of W × H pixels: scaled uniformly by the
// smaller of W / 800 and H / 600 and centred, so the bars (letterbox or pillarbox) show whatever is
// drawn beyond the stage's edges. Reports what the full-screen extension reports: the visible
// screen's edges and size in stage units, and the stage's offsets within it.
//
// Example: a 1920 × 1080 window has scale 1.8; the stage covers 1440 × 1080 pixels starting 240
// pixels from the left; the visible screen is 1066.67 × 600 units with its left edge at −133.33.
class StageMapping {
public:
    static constexpr float kStageWidth = 800;
    static constexpr float kStageHeight = 600;

    explicit StageMapping(int pixelWidth = 800, int pixelHeight = 600, float stageWidth = kStageWidth,
                          float stageHeight = kStageHeight);

    // A new window size; sizes below one pixel count as one pixel.
    void resize(int pixelWidth, int pixelHeight);

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float stageWidth() const { return stageWidth_; }
    float stageHeight() const { return stageHeight_; }

    // Pixels per stage unit.
    float scale() const { return view_.scale; }
    // Stage units → window pixels, for Renderer::setView.
    const ViewTransform& view() const { return view_; }

    // The whole window in stage units.
    float visibleLeft() const { return -view_.offsetX / view_.scale; }
    float visibleTop() const { return -view_.offsetY / view_.scale; }
    float visibleWidth() const { return static_cast<float>(pixelWidth_) / view_.scale; }
    float visibleHeight() const { return static_cast<float>(pixelHeight_) / view_.scale; }
    float visibleRight() const { return visibleLeft() + visibleWidth(); }
    float visibleBottom() const { return visibleTop() + visibleHeight(); }

    // The stage's top-left corner measured from the visible screen's top-left corner, in stage units
    // (133.33 and 0 for the 1920 × 1080 window).
    float stageOffsetX() const { return -visibleLeft(); }
    float stageOffsetY() const { return -visibleTop(); }

    // A window pixel position (mouse, touch) → stage units.
    float toStageX(float pixelX) const { return (pixelX - view_.offsetX) / view_.scale; }
    float toStageY(float pixelY) const { return (pixelY - view_.offsetY) / view_.scale; }

private:
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    float stageWidth_;
    float stageHeight_;
    ViewTransform view_;
};

}  // namespace gld
