#include "platform/skeleton/Bone.h"

#include <cmath>

#include "platform/skeleton/Armature.h"

namespace gld {

Bone::Bone(Armature& owner, const BoneData& setup, Bone* parent)
    : owner_(&owner), setup_(setup), parent_(parent), slot_(std::make_shared<Sprite>()), place_(setup.z) {
    slot_->setName(setup_.name);
    slot_->setTouchable(false);
}

void Bone::setImage(std::shared_ptr<Image> image) {
    if (image == image_) return;
    if (image_ && image_->parent() == slot_.get()) slot_->removeChild(image_.get());
    image_ = std::move(image);
    if (!image_) return;
    image_->setTouchable(false);
    // The picture draws under the sub-armature, which holds the finer parts.
    slot_->addChildAt(image_, 0);
}

void Bone::setRotationOffset(double radians) {
    if (!std::isfinite(radians) || radians == rotationOffset_) return;
    rotationOffset_ = radians;
    owner_->markPoseDirty();
}

std::optional<Matrix> Bone::matrixIn(const DisplayObject* space) const {
    if (owner_->isDisposed()) return std::nullopt;
    const DisplayObject& display = *owner_->display();
    if (space && space->base() != display.base()) return std::nullopt;
    Matrix m = matrix_;
    m.concat(display.getTransformationMatrix(space));
    return m;
}

std::optional<Point> Bone::pointIn(const DisplayObject* space, Point local) const {
    const auto m = matrixIn(space);
    if (!m) return std::nullopt;
    return m->transformPoint(local);
}

std::optional<double> Bone::rotationIn(const DisplayObject* space) const {
    const auto m = matrixIn(space);
    if (!m) return std::nullopt;
    // An object of rotation r and scale (sx, sy) has a = cos r · sx, b = sin r · sx. A mirrored
    // object (one negative scale, taken as the horizontal one) has sx < 0.
    if (m->determinant() < 0) return std::atan2(-m->b, -m->a);
    return std::atan2(m->b, m->a);
}

}  // namespace gld
