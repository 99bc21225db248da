/*
 * Keeps the placement of one node in the display tree and converts points, boxes and matrices
 * between the spaces of different nodes. The geometry setters store a value and mark the local
 * matrix as out of date; it is rebuilt when something next asks for it, and the conversions chain
 * such matrices along the parent links. Size has no field here: it is measured from the bounds and
 * set by way of the scale. Numeric writes by name run through the same setters, so they get the
 * same clamping and cache handling as direct ones.
 */
#include "platform/display/DisplayObject.h"

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {
std::atomic<std::int64_t> liveObjects{0};

// Written as !(v > 0) so that not-a-number, for which every ordering comparison is false, lands on
// 0 instead of slipping through.
double clampAlpha(double v) { return !(v > 0) ? 0.0 : v > 1 ? 1.0 : v; }

// Reads a field value as a number: numbers and booleans fit, nothing else does.
std::optional<double> numberOf(const Value& v) {
    if (v.isNumber() || v.isBool()) return v.toNumber();
    return std::nullopt;
}
std::optional<bool> boolOf(const Value& v) {
    if (v.isBool() || v.isNumber()) return v.toBool();
    return std::nullopt;
}
}  // namespace

DisplayObject::DisplayObject() { ++liveObjects; }
DisplayObject::~DisplayObject() { --liveObjects; }

std::int64_t DisplayObject::liveCount() { return liveObjects.load(); }

void DisplayObject::setX(double v) {
    if (v != x_) {
        x_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setY(double v) {
    if (v != y_) {
        y_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setPivotX(double v) {
    if (v != pivotX_) {
        pivotX_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setPivotY(double v) {
    if (v != pivotY_) {
        pivotY_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setScaleX(double v) {
    if (v != scaleX_) {
        scaleX_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setScaleY(double v) {
    if (v != scaleY_) {
        scaleY_ = v;
        markTransformDirty();
    }
}
void DisplayObject::setRotation(double radians) {
    // remainder() keeps the angle within [-π, π] in one step, whatever its size.
    double r = std::remainder(radians, 2 * std::numbers::pi);
    // Both ends of the range mean the same half turn; keeping only π gives it one stored value. An
    // input of -π comes out of remainder() as -π and is stored as π.
    if (r == -std::numbers::pi) r = std::numbers::pi;
    if (r != rotation_) {
        rotation_ = r;
        markTransformDirty();
    }
}
void DisplayObject::setTurnScaleX(double f) {
    if (f != turnScaleX_) {
        turnScaleX_ = f;
        markTransformDirty();
    }
}
void DisplayObject::setAlpha(double v) { alpha_ = clampAlpha(v); }

double DisplayObject::width() const { return bounds().width; }
double DisplayObject::height() const { return bounds().height; }

// For example, with scaleX -3 and bounds 50 wide at unit scale, setWidth(100) first sets the scale
// to -1, measures 50 and ends at -1 * 100 / 50 = -2. When the measured width is 0 there is nothing
// to divide by and the scale stays at 1 or -1.
void DisplayObject::setWidth(double w) {
    // Measured at unit scale so the new scale is exact whatever the current one is.
    const double sign = scaleX_ < 0 ? -1.0 : 1.0;
    setScaleX(sign);
    const double actual = width();
    if (actual != 0) setScaleX(sign * w / actual);
}

void DisplayObject::setHeight(double h) {
    const double sign = scaleY_ < 0 ? -1.0 : 1.0;
    setScaleY(sign);
    const double actual = height();
    if (actual != 0) setScaleY(sign * h / actual);
}

Stage* DisplayObject::stage() const { return base()->asStage(); }

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

std::shared_ptr<DisplayObject> DisplayObject::self() {
    return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}
std::shared_ptr<const DisplayObject> DisplayObject::self() const {
    return std::static_pointer_cast<const DisplayObject>(weak_from_this().lock());
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

// Maps the pivot onto (x, y): with x 100, pivotX 10, scale 2 and no rotation the offset is 100 -
// 10 * 2 = 80, and the local point 10 lands on 10 * 2 + 80 = 100. The result refers to the cache,
// so its contents change when a later call rebuilds it.
const Matrix& DisplayObject::transformationMatrix() const {
    if (transformDirty_) {
        transformDirty_ = false;
        const double sx = scaleX_ * turnScaleX_;
        if (rotation_ == 0) {
            transform_ = Matrix(sx, 0, 0, scaleY_, x_ - pivotX_ * sx, y_ - pivotY_ * scaleY_);
        } else {
            const double cs = std::cos(rotation_), sn = std::sin(rotation_);
            const double a = sx * cs, b = sx * sn, c = -scaleY_ * sn, d = scaleY_ * cs;
            transform_ = Matrix(a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d);
        }
    }
    return transform_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace && targetSpace == parent_) return transformationMatrix();
    if (targetSpace && targetSpace->parent_ == this) return targetSpace->transformationMatrix().inverted();

    // Up to the common ancestor (or to the top when targetSpace is null or in another tree).
    const DisplayObject* common = nullptr;
    if (targetSpace) {
        for (const DisplayObject* t = targetSpace; t && !common; t = t->parent_)
            for (const DisplayObject* s = this; s; s = s->parent_)
                if (s == t) {
                    common = t;
                    break;
                }
    }
    Matrix up;
    for (const DisplayObject* s = this; s != common && s; s = s->parent_) up.concat(s->transformationMatrix());
    if (!targetSpace) return up;
    Matrix targetUp;
    for (const DisplayObject* t = targetSpace; t != common && t; t = t->parent_)
        targetUp.concat(t->transformationMatrix());
    // Goes up to the common space, then down into the target by the inverse of the target's own
    // way up. For two separate trees both climbs run through the top, which treats the spaces
    // above the two roots as one.
    return up.concat(targetUp.invert());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    const Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

// Without a parent this passes null, and the climb still includes the object's own matrix, so
// width and height follow its scale even while it is in no container.
Rectangle DisplayObject::bounds() const { return getBounds(parent_); }

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).invert().transformPoint(global);
}

DisplayObject* DisplayObject::hitTest(const Point& localPoint) {
    if (!visible_ || !touchable_) return nullptr;
    return getBounds(this).containsPoint(localPoint) ? this : nullptr;
}

bool DisplayObject::hasVisibleArea() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }

// The parent's share may be the last one, in which case the object is destroyed before this
// returns; a caller that goes on using it must hold a share.
void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

// Does not take the object out of its parent; removal with the dispose flag set does both,
// detaching first.
void DisplayObject::dispose() {
    removeEventListeners();
    disposed_ = true;
}

void DisplayObject::render(DisplayRenderer&, const Matrix&, float, BlendModes::Id) {}

bool DisplayObject::setProperty(std::string_view name, double value) {
    if (name == "x") setX(value);
    else if (name == "y") setY(value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY") setScaleY(value);
    else if (name == "rotation") setRotation(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else if (name == "pivotX") setPivotX(value);
    else if (name == "pivotY") setPivotY(value);
    else return false;
    return true;
}

std::optional<double> DisplayObject::getProperty(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    if (name == "alpha") return alpha_;
    if (name == "scaleX") return scaleX_;
    if (name == "scaleY") return scaleY_;
    if (name == "rotation") return rotation_;
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "pivotX") return pivotX_;
    if (name == "pivotY") return pivotY_;
    return std::nullopt;
}

// These names have to match the ones handled by setProperty() and getProperty(). fieldNames()
// builds on this list through a virtual call, so a subclass that extends it extends the field
// names as well.
std::vector<std::string> DisplayObject::propertyNames() const {
    return {"x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "rotation", "alpha", "width", "height"};
}

std::vector<std::string> DisplayObject::fieldNames() const {
    std::vector<std::string> names = propertyNames();
    for (const char* n : {"visible", "touchable", "useHandCursor", "name", "blendMode"}) names.emplace_back(n);
    return names;
}

std::optional<Value> DisplayObject::getField(std::string_view name) const {
    if (name == "visible") return Value(visible_);
    if (name == "touchable") return Value(touchable_);
    if (name == "useHandCursor") return Value(useHandCursor_);
    if (name == "name") return Value(name_);
    if (name == "blendMode") return Value(BlendModes::name(blendMode_));
    // Names not handled above go to the virtual getProperty(), so numeric properties added by
    // subclasses can be read as fields too.
    if (auto v = getProperty(name)) return Value(*v);
    return std::nullopt;
}

// False means that the value's type does not fit or the name is unknown; the field is then left as
// it was.
bool DisplayObject::setField(std::string_view name, const Value& v) {
    if (name == "visible" || name == "touchable" || name == "useHandCursor") {
        const auto b = boolOf(v);
        if (!b) return false;
        if (name == "visible") visible_ = *b;
        else if (name == "touchable") touchable_ = *b;
        else useHandCursor_ = *b;
        return true;
    }
    if (name == "name") {
        if (!v.isString()) return false;
        name_ = v.asString();
        return true;
    }
    if (name == "blendMode") {
        if (!v.isString()) return false;
        setBlendMode(v.asString());
        return true;
    }
    const auto n = numberOf(v);
    if (!n) return false;
    return setProperty(name, *n);
}

}  // namespace gld
