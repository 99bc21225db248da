#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/toolkit/RasterClip.h"
#include "platform/clips/Clip.h"
#include "platform/clips/ColorTransform.h"

namespace gld {

// A drawn clip as the game holds it before converting it: the clip instance (frames, children,
// texts) and where it stands (position, scale, rotation) with its colour transform. Screens fill
// in the clip, set its scale if the picture should be smaller or larger, and hand it to the asset
// hub, which draws it through that transform.
class DrawnClip : public RasterClip {
public:
    // An empty clip: one frame, nothing drawn.
    DrawnClip() = default;
    explicit DrawnClip(Clip clip) : clip_(std::move(clip)) {}
    // An instance of the class from the game's clip library, its name asked through the asset
    // manifest (a class the library cannot load gives an empty clip and a trace).
    static DrawnClip make(std::string_view className);

    Clip& clip() { return clip_; }
    const Clip& clip() const { return clip_; }

    // Children and frame labels, their names asked through the asset manifest so that every name
    // code reaches is listed there. A child or label the clip lacks is traced by the clip runtime.
    ClipChild child(std::string_view name) const;
    // Goes to the frame with that label, of the clip or (with a child's name) of that child.
    bool gotoLabel(std::string_view label);
    bool gotoLabel(std::string_view childName, std::string_view label);

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // radians
    void setPosition(double x, double y) {
        x_ = x;
        y_ = y;
    }
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    void setScaleX(double s) { scaleX_ = s; }
    void setScaleY(double s) { scaleY_ = s; }
    void setRotation(double radians) { rotation_ = radians; }
    void setColorTransform(const ColorTransform& c) { colors_ = c; }

    int totalFrames() const override { return clip_.totalFrames(); }
    void gotoAndStop(int frame) override { clip_.gotoAndStop(frame); }
    // Scale, then rotation, then position.
    Matrix transform() const override;
    ColorTransform colorTransform() const override { return colors_; }
    Rectangle bounds(const Matrix& m) const override;
    void draw(Bitmap& target, const Matrix& m, const ColorTransform& colors, bool smoothing) const override;
    std::string className() const override { return clip_.className(); }
    std::shared_ptr<const RasterClip> snapshot() const override { return std::make_shared<DrawnClip>(*this); }

private:
    Clip clip_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    ColorTransform colors_;
};

}  // namespace gld
