/*
 * Builds bones with their display slots and poses them over time. Each update runs the same chain:
 * samplePose turns the movement and its time into one Pose per bone, mixed with the old pose while
 * a blend lasts; applyPose turns the poses into matrices and moves the slots; applyDrawOrder sorts
 * the slots again when another key takes over. pose_ and bones_ share their indices, and a parent
 * stands before its children, which applyPose relies on. play runs the chain at once, advanceTime
 * whenever poseDirty_ is set.
 */
#include "platform/skeleton/Armature.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Trace.h"
#include "platform/skeleton/SkeletonLimits.h"

namespace gld {
namespace {

// currentMovement returns a reference, so the empty name needs storage that outlives the call.
const std::string& noMovement() {
    static const std::string none;
    return none;
}

}  // namespace

Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : data_(std::move(data)), display_(std::make_shared<Sprite>()) {
    display_->setName(data_->name);
}

Armature::~Armature() {
    // Pictures and sub-armatures go with the display; the slots hold no link back to the armature.
    if (!disposed_) dispose();
}

std::shared_ptr<Armature> Armature::build(std::shared_ptr<const ArmatureData> data, const PictureSource& pictures,
                                          const ArmatureLookup& armatures) {
    if (!data) return nullptr;
    return buildAt(std::move(data), pictures, armatures, 0);
}

std::shared_ptr<Armature> Armature::buildAt(std::shared_ptr<const ArmatureData> data, const PictureSource& pictures,
                                            const ArmatureLookup& armatures, int depth) {
    if (depth > SkeletonLimits::kMaxNesting) {
        Trace::line("Armature " + data->name + ": sub-armatures nest too deep");
        return nullptr;
    }
    // make_shared cannot reach the private constructor. On an early return below, the half-built
    // armature is destroyed and its destructor disposes what it holds.
    std::shared_ptr<Armature> arm(new Armature(data));
    arm->bones_.reserve(data->bones.size());
    for (const BoneData& b : data->bones) {
        // Only a bone already built can be a parent; an index that is negative or not below the
        // current count makes a root. This keeps parents ahead of their children in bones_.
        Bone* parent = b.parent >= 0 && static_cast<std::size_t>(b.parent) < arm->bones_.size()
                           ? arm->bones_[static_cast<std::size_t>(b.parent)].get()
                           : nullptr;
        auto bone = std::make_unique<Bone>(*arm, b, parent);
        if (!b.armature.empty()) {
            std::shared_ptr<const ArmatureData> subData = armatures ? armatures(b.armature) : nullptr;
            // An armature that holds itself is stopped here; a longer circle, such as A in B in A,
            // ends at the depth limit. Either way null travels up and the whole build fails.
            if (!subData || subData->name == data->name) {
                Trace::line("Armature " + data->name + ": bone " + b.name + " holds a missing armature " + b.armature);
                return nullptr;
            }
            bone->sub_ = buildAt(std::move(subData), pictures, armatures, depth + 1);
            if (!bone->sub_) return nullptr;
            bone->slot_->addChild(bone->sub_->display_);
        }
        if (!b.image.empty() && pictures) bone->setImage(pictures(b.image));
        arm->display_->addChild(bone->slot_);
        arm->bones_.push_back(std::move(bone));
    }
    // applyPose reads pose_ by bone index, so the entries must exist first; a default Pose leaves
    // the setup pose unchanged.
    arm->pose_.assign(arm->bones_.size(), Pose{});
    arm->applyPose();
    arm->updateDrawOrder();
    return arm;
}

Bone* Armature::bone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b->name() == name) return b.get();
    return nullptr;
}

const std::string& Armature::currentMovement() const { return movement_ ? movement_->name : noMovement(); }

void Armature::setSpeed(double speed) {
    if (!std::isfinite(speed)) return;
    speed_ = std::max(0.0, speed);
}

bool Armature::play(std::string_view movement, Transition transition, std::optional<bool> loop) {
    if (disposed_) return false;
    const MovementData* m = data_->movement(movement);
    if (!m) {
        Trace::once("Armature " + data_->name + " has no movement " + std::string(movement));
        return false;
    }
    const bool blend = blending_ && transition == Transition::Own && m->transition > 0 && movement_ != nullptr;
    // Copied before samplePose overwrites it. If a blend is still running this is the mixed pose,
    // so the new blend starts from what is shown.
    from_ = pose_;
    blendLength_ = blend ? m->transition : 0;
    blendTime_ = 0;
    movement_ = m;
    time_ = 0;
    loop_ = loop.value_or(m->loop);
    complete_ = false;
    playing_ = true;
    // -1 stands for no key reached yet, so -2 equals no result of applyDrawOrder and makes it set
    // the places anew.
    drawKey_ = -2;  // places of the new movement from its first key
    samplePose();
    applyPose();
    applyDrawOrder();
    return true;
}

void Armature::samplePose() {
    // Bones without a timeline in this movement thereby go back to their setup pose.
    for (Pose& p : pose_) p = Pose{};
    if (!movement_) return;
    for (const BoneTimeline& t : movement_->timelines) {
        if (t.bone < 0 || static_cast<std::size_t>(t.bone) >= pose_.size()) continue;
        Pose& p = pose_[static_cast<std::size_t>(t.bone)];
        p.rotation = t.rotation.valueAt(time_, 0);
        p.x = t.x.valueAt(time_, 0);
        p.y = t.y.valueAt(time_, 0);
        p.scaleX = t.scaleX.valueAt(time_, 1);
        p.scaleY = t.scaleY.valueAt(time_, 1);
    }
    // A blendLength_ of 0 skips this, so the division is never by zero. At 0.05 of 0.2 seconds w
    // is 0.25, and an x going from 10 to 30 stands at 15.
    if (blendTime_ < blendLength_ && from_.size() == pose_.size()) {
        const double w = blendTime_ / blendLength_;
        for (std::size_t i = 0; i < pose_.size(); ++i) {
            Pose& p = pose_[i];
            const Pose& f = from_[i];
            p.x = f.x + (p.x - f.x) * w;
            p.y = f.y + (p.y - f.y) * w;
            p.rotation = f.rotation + (p.rotation - f.rotation) * w;
            p.scaleX = f.scaleX + (p.scaleX - f.scaleX) * w;
            p.scaleY = f.scaleY + (p.scaleY - f.scaleY) * w;
        }
    }
}

void Armature::applyPose() {
    poseDirty_ = false;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = *bones_[i];
        const BoneData& s = b.setup_;
        const Pose& p = pose_[i];
        const double r = s.rotation + p.rotation + b.rotationOffset_;
        const double sx = s.scaleX * p.scaleX;
        const double sy = s.scaleY * p.scaleY;
        const double cs = std::cos(r), sn = std::sin(r);
        Matrix m(cs * sx, sn * sx, -sn * sy, cs * sy, s.x + p.x, s.y + p.y);
        if (b.parent_) m.concat(b.parent_->matrix_);
        b.matrix_ = m;
        // The slot takes the pose as position, rotation and scale (no skew: an armature's bones
        // scale along their own axes).
        const double scaleX = std::hypot(m.a, m.b);
        const double rotation = std::atan2(m.b, m.a);
        // The determinant keeps the sign of a mirrored bone, which hypot loses: scales -1 and 1
        // without rotation come out as a half turn with scaleX 1 and scaleY -1, the same picture.
        const double scaleY = scaleX > 0 ? m.determinant() / scaleX : std::hypot(m.c, m.d);
        Sprite& slot = *b.slot_;
        slot.setPosition(m.tx, m.ty);
        slot.setRotation(rotation);
        slot.setScaleX(scaleX);
        slot.setScaleY(scaleY);
    }
}

void Armature::applyDrawOrder() {
    if (!movement_) return;
    const auto& keys = movement_->drawOrder;
    int key = -1;
    // Finds the last key at or before time_, relying on keys sorted by time. With keys at 0.2 and
    // 0.5, time 0.3 gives key 0 and time 0.1 gives -1.
    for (std::size_t k = 0; k < keys.size() && keys[k].time <= time_; ++k) key = static_cast<int>(k);
    if (key == drawKey_) return;
    drawKey_ = key;
    // A key's places do not add to those of the key before: each change starts from the setup
    // places, and falling back to -1 after a loop restores them.
    for (const auto& b : bones_) b->place_ = b->setup_.z;
    if (key >= 0) {
        for (const auto& [bone, place] : keys[static_cast<std::size_t>(key)].places)
            if (bone >= 0 && static_cast<std::size_t>(bone) < bones_.size())
                bones_[static_cast<std::size_t>(bone)]->place_ = place;
    }
    updateDrawOrder();
}

void Armature::updateDrawOrder() {
    if (disposed_) return;
    std::vector<const Bone*> order;
    order.reserve(bones_.size());
    for (const auto& b : bones_) order.push_back(b.get());
    std::stable_sort(order.begin(), order.end(), [](const Bone* a, const Bone* b) { return a->place_ < b->place_; });
    // Filling from index 0 upward leaves the slots already placed where they are.
    for (std::size_t i = 0; i < order.size(); ++i) {
        DisplayObject* slot = order[i]->slot_.get();
        if (display_->getChildIndex(slot) != static_cast<int>(i)) display_->setChildIndex(slot, static_cast<int>(i));
    }
}

void Armature::advanceTime(double passedSeconds) {
    if (disposed_ || !std::isfinite(passedSeconds) || passedSeconds < 0) return;
    enum class Told { Nothing, Pass, End } told = Told::Nothing;
    std::string toldName;
    if (movement_ && playing_ && !complete_) {
        const double dt = passedSeconds * speed_;
        time_ += dt;
        blendTime_ += dt;
        const double length = movement_->length;
        if (time_ >= length) {
            if (loop_) {
                // The overshoot is kept: 0.9 plus 0.25 in a movement of length 1 goes on at 0.15.
                time_ = std::fmod(time_, length);
                told = Told::Pass;
            } else {
                time_ = length;
                complete_ = true;
                told = Told::End;
            }
            toldName = movement_->name;
        }
        poseDirty_ = true;
    }
    if (poseDirty_) {
        samplePose();
        applyPose();
        applyDrawOrder();
    }
    // Sub-armatures get the unscaled seconds, even while this one is stopped; each applies its own
    // speed.
    for (const auto& b : bones_)
        if (b->sub_) b->sub_->advanceTime(passedSeconds);
    if (told != Told::Nothing) {
        // Listeners may start another movement or dispose the armature: nothing runs after them.
        display_->dispatchEventWith(std::string(told == Told::Pass ? LOOP_COMPLETE : COMPLETE), false, Value(toldName));
    }
}

void Armature::collectBounds(const DisplayObject* space, Rectangle& out, bool& any) const {
    for (const auto& b : bones_) {
        // Skipping a hidden bone leaves out its sub-armature too.
        if (!b->visible()) continue;
        if (b->image_ && b->image_->visible() && b->image_->texture() && !b->image_->texture()->isEmpty()) {
            const Rectangle r = b->image_->getBounds(space);
            out = any ? out.unionWith(r) : r;
            any = true;
        }
        if (b->sub_) b->sub_->collectBounds(space, out, any);
    }
}

Rectangle Armature::bounds(const DisplayObject* space) const {
    Rectangle out;
    bool any = false;
    if (disposed_) return out;
    collectBounds(space, out, any);
    // With no picture shown, the result is a rectangle of no size at the display's origin.
    if (!any) {
        const Point p = display_->getTransformationMatrix(space).transformPoint(0, 0);
        return {p.x, p.y, 0, 0};
    }
    return out;
}

void Armature::dispose() {
    if (disposed_) return;
    // Set first, so a nested call returns at once. bones_ stays filled, so the loop over it in
    // advanceTime stays valid if this runs in the middle of it.
    disposed_ = true;
    movement_ = nullptr;
    for (const auto& b : bones_) {
        if (b->sub_) b->sub_->dispose();
        if (b->image_) b->image_->dispose();
    }
    display_->removeFromParent(false);
    display_->dispose();
}

}  // namespace gld
