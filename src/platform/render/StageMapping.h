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
    double visibleLeft() const { return -offsetX_ / scale_; }
    double visibleTop() const { return -offsetY_ / scale_; }
    double visibleWidth() const { return pixelWidth_ / scale_; }
    double visibleHeight() const { return pixelHeight_ / scale_; }
    double visibleRight() const { return visibleLeft() + visibleWidth(); }
    double visibleBottom() const { return visibleTop() + visibleHeight(); }

    // The stage's top-left corner measured from the visible screen's top-left corner, in stage units
    // (133.33 and 0 for the 1920 × 1080 window).
    double stageOffsetX() const { return -visibleLeft(); }
    double stageOffsetY() const { return -visibleTop(); }

    // A window pixel position (mouse, touch) → stage units.
    float toStageX(float pixelX) const { return static_cast<float>((pixelX - offsetX_) / scale_); }
    float toStageY(float pixelY) const { return static_cast<float>((pixelY - offsetY_) / scale_); }

private:
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    float stageWidth_;
    float stageHeight_;
    double scale_ = 1;
    double offsetX_ = 0, offsetY_ = 0;
    ViewTransform view_;
};

}  // namespace gld
