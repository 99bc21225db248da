#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/BoneData.h"

namespace gld {

class Armature;

// One bone of a live armature. It shows what its slot holds (a display container that the
// armature moves to the bone's pose): a part picture, a sub-armature, or both. The bone and its
// picture have visibilities of their own, so a part can be hidden either way; the picture can be
// replaced, tinted (Image::setColor) and given a blend mode like any image.
//
// A bone lives as long as its armature; callers hold the armature, not the bone.
class Bone {
public:
    Bone(Armature& owner, const BoneData& setup, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const std::string& name() const { return setup_.name; }
    const BoneData& setup() const { return setup_; }
    Bone* parent() const { return parent_; }
    Armature& armature() const { return *owner_; }

    const std::shared_ptr<Armature>& subArmature() const { return sub_; }
    const std::shared_ptr<Image>& image() const { return image_; }
    // Puts a picture in the slot (under a sub-armature's display), taking the old one out of it;
    // the old picture is not disposed (its owner decides). Null leaves the slot without a picture.
    void setImage(std::shared_ptr<Image> image);

    // The bone's own visibility: hides or shows everything its slot holds.
    bool visible() const { return slot_->visible(); }
    void setVisible(bool v) { slot_->setVisible(v); }
    // The picture's visibility, apart from the bone's (false without a picture).
    bool imageVisible() const { return image_ && image_->visible(); }
    void setImageVisible(bool v) {
        if (image_) image_->setVisible(v);
    }
    // Drawn at all: the bone and its picture are visible.
    bool showsImage() const { return visible() && imageVisible(); }

    // Radians added to the movement's rotation of this bone (0 until set); it stays until set again.
    double rotationOffset() const { return rotationOffset_; }
    void setRotationOffset(double radians);

    // The bone's place in the drawing order now (its setup place unless a draw-order key moved it).
    double place() const { return place_; }

    // From the bone's space into the armature display's, as of the last pose.
    const Matrix& matrix() const { return matrix_; }
    // A point of the bone's space (its origin by default) in `space`'s coordinates, from the last
    // pose; nothing when `space` is in another display tree than the armature. Null: the top of
    // the armature's tree.
    std::optional<Point> pointIn(const DisplayObject* space, Point local = {}) const;
    // The rotation (radians) an object in `space` needs to turn with the bone: for an object
    // mirrored as the bone is in that space, the rotation it takes to lie along the bone. Nothing
    // when `space` is in another tree.
    std::optional<double> rotationIn(const DisplayObject* space) const;

    // The slot the armature moves (a child of the armature's display).
    const std::shared_ptr<Sprite>& slot() const { return slot_; }

private:
    friend class Armature;
    std::optional<Matrix> matrixIn(const DisplayObject* space) const;

    Armature* owner_;
    BoneData setup_;
    Bone* parent_;
    std::shared_ptr<Sprite> slot_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Armature> sub_;
    double rotationOffset_ = 0;
    double place_ = 0;
    Matrix matrix_;
};

}  // namespace gld
