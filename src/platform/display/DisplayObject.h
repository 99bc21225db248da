#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/render/BlendMode.h"
#include "platform/values/Value.h"

namespace gld {

class DisplayObjectContainer;
class DisplayRenderer;
class Stage;

// Anything that can sit in the display tree. Always owned through std::shared_ptr: a parent owns
// its children, and the parent and stage links are plain back-links. Transforms are kept as
// position, pivot, scale and rotation and turned into a matrix on demand (cached until one of them
// changes). Properties can also be read and written by name (the game's tweens do that).
class DisplayObject : public EventDispatcher, public ValueObject {
public:
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // radians, kept within [-π, π]
    double alpha() const { return alpha_; }        // 0 to 1
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    void setPivotX(double v);
    void setPivotY(double v);
    void setScaleX(double v);  // a negative scale mirrors
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    void setRotation(double radians);
    void setAlpha(double v);  // clamped to 0..1 (not-a-number gives 0)

    // The size of the bounds in the parent's space. Setting one changes the scale on that axis so
    // the bounds get that size (keeping a mirroring sign); subclasses with a box of their own
    // (text fields) resize the box instead.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // A non-touchable object is never hit, and a non-touchable container hides its whole subtree
    // from touches. Whether an object takes touches is this flag and visibility, never its
    // opacity: a fully transparent object is hit like any other.
    bool touchable() const { return touchable_; }
    void setTouchable(bool t) { touchable_ = t; }
    // Kept for the game's code; the desktop shows no hand cursor.
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool u) { useHandCursor_ = u; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // BlendModes::kAuto (the default) draws with the parent's mode.
    BlendModes::Id blendMode() const { return blendMode_; }
    void setBlendMode(BlendModes::Id mode) { blendMode_ = mode; }
    void setBlendMode(const std::string& modeName) { blendMode_ = BlendModes::byName(modeName); }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* base() const;
    // A share of this object; null only for an object that is not owned by a shared_ptr.
    std::shared_ptr<DisplayObject> self();
    std::shared_ptr<const DisplayObject> self() const;
    virtual Stage* asStage() { return nullptr; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

    // From this object's space into the parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space into targetSpace's (null: the topmost ancestor's, i.e. the stage's).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds in targetSpace (null: stage space). An empty container gives a rectangle of no
    // size at its origin.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle bounds() const;  // in the parent's space
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The object hit at a point in this object's space, or null. Invisible or untouchable objects
    // are never hit; opacity does not matter. Plain objects hit on their bounds.
    virtual DisplayObject* hitTest(const Point& localPoint);
    // Visible, not fully transparent and not scaled to nothing.
    bool hasVisibleArea() const;

    void removeFromParent(bool dispose = false);
    // Removes every listener and releases what the object shows (containers dispose their
    // children). The object stays valid: anything still holding it may go on using it.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // Emits this object's quads. `world` maps this object's space to the target, `alpha` and
    // `blend` are already combined with the parents'. Called only when hasVisibleArea().
    virtual void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend);

    // Numeric properties by name: "x", "y", "pivotX", "pivotY", "scaleX", "scaleY", "rotation",
    // "alpha", "width", "height" (subclasses add theirs). False or empty for an unknown name.
    virtual bool setProperty(std::string_view name, double value);
    virtual std::optional<double> getProperty(std::string_view name) const;
    virtual std::vector<std::string> propertyNames() const;

    // The name scripted play taps this object by ("" for objects that are not buttons).
    virtual std::string tapName() const { return {}; }

    // Field table: the numeric properties, "visible", "touchable", "useHandCursor", "name" and
    // "blendMode" (by name).
    std::string className() const override { return "DisplayObject"; }
    std::string instanceName() const override { return name_; }
    bool isDisplayObject() const override { return true; }
    std::vector<std::string> fieldNames() const override;
    std::optional<Value> getField(std::string_view name) const override;
    bool setField(std::string_view name, const Value& v) override;

    // Display objects alive in the process (leak tests).
    static std::int64_t liveCount();

protected:
    DisplayObject();
    EventDispatcher* bubbleParent() const override;
    // An extra horizontal scale applied after the object's own scale, about its pivot: what a turn
    // about the vertical axis shows (Sprite3D). 1 for every other object.
    void setTurnScaleX(double f);

private:
    friend class DisplayObjectContainer;
    friend class Stage;

    void markTransformDirty() { transformDirty_ = true; }

    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    double turnScaleX_ = 1;
    bool visible_ = true, touchable_ = true, useHandCursor_ = false, disposed_ = false;
    bool leaving_ = false;  // its removal is being told
    std::string name_;
    BlendModes::Id blendMode_ = BlendModes::kAuto;
    mutable Matrix transform_;
    mutable bool transformDirty_ = false;
};

}  // namespace gld
