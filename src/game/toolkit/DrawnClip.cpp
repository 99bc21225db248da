/*
 * Turns the names and placement a drawn clip carries into calls on the clip runtime. Class, child
 * and label names go through AssetManifest first and only its answer reaches the clip, while
 * transform() builds the matrix that a caller can pass back to bounds() and draw().
 */
#include "game/toolkit/DrawnClip.h"

#include <array>

#include "game/toolkit/AssetManifest.h"
#include "platform/clips/ClipLibrary.h"

namespace gld {

DrawnClip DrawnClip::make(std::string_view className) {
    return DrawnClip(ClipLibrary::shared().instantiate(AssetManifest::shared().clip(className)));
}

ClipChild DrawnClip::child(std::string_view name) const {
    return clip_.child(AssetManifest::shared().child(clip_.className(), name));
}

bool DrawnClip::gotoLabel(std::string_view label) {
    return clip_.gotoAndStop(AssetManifest::shared().label(clip_.className(), label));
}

bool DrawnClip::gotoLabel(std::string_view childName, std::string_view label) {
    ClipChild c = child(childName);
    return c.gotoAndStop(AssetManifest::shared().label(clip_.className(), label, childName));
}

Matrix DrawnClip::transform() const {
    // With scale 2, no rotation and position (10, 20), the point (3, 4) lands on (16, 28);
    // translating first would scale the position too.
    Matrix m = Matrix::scaling(scaleX_, scaleY_);
    if (rotation_ != 0) m.concat(Matrix::rotation(rotation_));
    m.concat(Matrix::translation(x_, y_));
    return m;
}

Rectangle DrawnClip::bounds(const Matrix& m) const {
    const ClipRect r = clip_.bounds();
    if (r.empty()) return {};
    // All four corners are mapped because a rotation can make any of them the outermost.
    const std::array<Point, 4> corners = {m.transformPoint(r.x, r.y), m.transformPoint(r.right(), r.y),
                                          m.transformPoint(r.x, r.bottom()), m.transformPoint(r.right(), r.bottom())};
    return Rectangle::enclosing(corners);
}

void DrawnClip::draw(Bitmap& target, const Matrix& m, const ColorTransform& colors, bool smoothing) const {
    clip_.draw(target, ClipMatrix{m.a, m.b, m.c, m.d, m.tx, m.ty}, colors, smoothing);
}

}  // namespace gld
