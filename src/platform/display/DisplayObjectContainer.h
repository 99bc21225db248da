#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace gld {

// A display object with children, drawn in order (the last child on top).
//
// Adding a child sends it "added" (bubbling) and, when the container is on the stage,
// "addedToStage" to every object of the child's subtree; removing sends "removed" and
// "removedFromStage" the same way, before the child leaves. Listeners of these events may change
// the tree: the container re-checks where the child is afterwards, and an object that has left the
// stage by the time its turn comes is not told that it joined it (and the other way round).
//
// Out-of-range indexes are traced and ignored (or clamped when adding); they never stop the game.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // A child that already has a parent leaves it first. Adding a child it already holds moves it
    // to the top (no events). Adding the container to itself or to one of its descendants is
    // refused. Returns the child.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child (null when it was not a child), disposed when asked.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes the children from beginIndex to endIndex, both included; a negative or too large
    // endIndex means the last child.
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    // A negative index counts from the end. Null (and a trace line) when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first direct child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int indexA, int indexB);
    // Stable: children that compare equal keep their order.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;
    // The children in drawing order. Copy it before walking it if the walk may change the tree.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Sends a fresh, non-bubbling event of that type to this container and every descendant that
    // listens for it (the set is taken before the first listener runs).
    void broadcastEventWith(std::string_view type, const Value& data = {});

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) override;
    void dispose() override;
    std::string className() const override { return "DisplayObjectContainer"; }
    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

protected:
    DisplayObjectContainer() = default;
    // Appends the objects of the subtree below and including `root` that listen for `type`.
    static void collectListeners(DisplayObject& root, std::string_view type,
                                 std::vector<std::shared_ptr<DisplayObject>>& out);
    // Sends `type` to the listening objects of the subtree that are still on `stage` when their
    // turn comes.
    static void broadcastStageEvent(DisplayObject& root, std::string_view type, const Stage* stage);
    // Hit test of the children only, top-most first.
    DisplayObject* hitTestChildren(const Point& localPoint);

private:
    bool validIndex(int index) const { return index >= 0 && index < numChildren(); }
    // Takes a child out of its parent without any event.
    static void detachQuietlyFrom(DisplayObject& child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace gld
