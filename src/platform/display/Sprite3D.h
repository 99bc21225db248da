#pragma once
#include "platform/display/Sprite.h"

namespace gld {

// A container that turns about its vertical axis through its origin (a card turning over).
// `rotationY` is in radians, readable and writable by name like any other property, so the
// time-based tweens drive it. The turn is drawn as a horizontal scale of |cos rotationY| applied
// after the container's own scale and before its rotation in the screen's plane: edge-on at 90°,
// and past it the children show the right way round again (the face revealed at the half turn
// never reads mirrored). Bounds, hit tests and local/global conversions follow what is drawn;
// edge-on, nothing is hit.
class Sprite3D : public Sprite {
public:
    Sprite3D() = default;

    double rotationY() const { return rotationY_; }
    // Not-a-number or an infinite angle counts as 0 (traced).
    void setRotationY(double radians);
    // Whether the turn shows the back: between 90° and 270° (modulo a full turn).
    bool isBackFacing() const;

    bool setProperty(std::string_view name, double value) override;  // adds "rotationY"
    std::optional<double> getProperty(std::string_view name) const override;
    std::vector<std::string> propertyNames() const override;
    std::string className() const override { return "Sprite3D"; }

private:
    // Drawn state changed: the hook where the stage's redraw bookkeeping is told.
    void changed() {}

    double rotationY_ = 0;
};

}  // namespace gld
