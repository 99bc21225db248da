/*
 * Holds an ordered list of shared children and keeps it in step with each child's back-link to its
 * parent, while telling listeners about the changes. Adding links the child first and then sends
 * the events; removing sends them first and then unlinks, so both kinds start out in a connected
 * tree. Since listeners can rearrange that tree, indexes and parents are looked at again after
 * they have run. Reordering, quiet detaching and disposal send no events of their own. Bounds, hit
 * tests and drawing are walks over the same list.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/base/ErrorBoundary.h"
#include "platform/base/Trace.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Stage.h"

namespace gld {
namespace {
std::string describe(const DisplayObject& o) {
    return o.className() + (o.name().empty() ? std::string() : " '" + o.name() + "'");
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that outlive the container (someone else still holds them) must not point back.
    for (auto& c : children_)
        if (c && c->parent_ == this) c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) {
        Trace::line("addChild on " + describe(*this) + ": no child given");
        return nullptr;
    }
    // A loop in the tree would keep climbs along the parent links, such as contains() or base(),
    // from ending, and the shares would hold each other alive.
    if (child.get() == this || child->asStage() != nullptr ||
        (child->asContainer() && child->asContainer()->contains(this))) {
        Trace::line("addChild on " + describe(*this) + ": " + describe(*child) +
                    " cannot be added to itself or to one of its own children");
        return nullptr;
    }
    if (index < 0 || index > numChildren()) {
        Trace::line("addChildAt on " + describe(*this) + ": index " + std::to_string(index) + " out of 0.." +
                    std::to_string(numChildren()));
        index = std::clamp(index, 0, numChildren());
    }
    DisplayObject* raw = child.get();
    if (child->parent_ == this) {
        // For a child already here, the index just past the end means the last place: with 3
        // children, 3 becomes 2.
        setChildIndex(raw, std::min(index, numChildren() - 1));
        return raw;
    }
    if (child->parent_) {
        child->removeFromParent();
        // A listener of the removal may have put it somewhere else already.
        if (child->parent_) detachQuietlyFrom(*child);
    }
    // Clamped again because removal listeners may have shrunk this list: an index of 5 is past the
    // end once only 3 children are left, and inserting there would be undefined.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    DrawRevision::bump();

    child->dispatchEventWith(std::string(Event::ADDED), true);
    // A listener of the first event may have moved the child, so its stage is compared with this
    // container's before the subtree is told.
    if (Stage* s = stage(); s && child->stage() == s) broadcastStageEvent(*child, Event::ADDED_TO_STAGE, s);
    return raw;
}

void DisplayObjectContainer::detachQuietlyFrom(DisplayObject& child) {
    DisplayObjectContainer* p = child.parent_;
    if (!p) return;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [&](const std::shared_ptr<DisplayObject>& c) { return c.get() == &child; });
    if (it != p->children_.end()) {
        const auto keep = *it;  // the caller holds it too; this only guards the erase
        p->children_.erase(it);
        DrawRevision::bump();
    }
    child.parent_ = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (!validIndex(index)) {
        Trace::line("removeChildAt on " + describe(*this) + ": index " + std::to_string(index) + " out of range (" +
                    std::to_string(numChildren()) + " children)");
        return nullptr;
    }
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    if (!child->leaving_) {
        // A listener of these events that takes the child away again does so without a second
        // round of them (and without recursing for ever).
        child->leaving_ = true;
        child->dispatchEventWith(std::string(Event::REMOVED), true);
        if (Stage* s = stage(); s && child->parent_ == this) broadcastStageEvent(*child, Event::REMOVED_FROM_STAGE, s);
        child->leaving_ = false;
    }

    // The listeners may have moved things about: find the child again.
    if (child->parent_ == this) {
        // Searched by identity, as the index passed in may by now belong to another child.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) children_.erase(it);
        child->parent_ = nullptr;
        DrawRevision::bump();
    }
    if (dispose) child->dispose();
    return child;
}

// Removes at beginIndex repeatedly, since later children move down: with 5 children and the range
// 1 to 3, index 1 is removed three times. On an empty container the end becomes -1 and the loop
// does not run.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    if (beginIndex < 0) beginIndex = 0;
    for (int i = beginIndex; i <= endIndex; ++i) {
        if (beginIndex >= numChildren()) break;  // listeners removed some themselves
        removeChildAt(beginIndex, dispose);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    const int n = numChildren();
    // With 3 children, -1 gives 2 and -3 gives 0; -4 gives -1 and is out of range.
    const int i = index < 0 ? index + n : index;
    if (i < 0 || i >= n) {
        Trace::line("getChildAt on " + describe(*this) + ": index " + std::to_string(index) + " out of range (" +
                    std::to_string(n) + " children)");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(i)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// The index is the child's place after the move: taking A to 2 in A, B, C, D gives B, C, A, D.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0) {
        Trace::line("setChildIndex on " + describe(*this) + ": not a child");
        return;
    }
    if (!validIndex(index)) {
        Trace::line("setChildIndex on " + describe(*this) + ": index " + std::to_string(index) + " out of range");
        index = std::clamp(index, 0, numChildren() - 1);
    }
    if (old == index) return;
    auto keep = children_[static_cast<std::size_t>(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, std::move(keep));
    DrawRevision::bump();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        Trace::line("swapChildren on " + describe(*this) + ": not a child");
        return;
    }
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int indexA, int indexB) {
    if (!validIndex(indexA) || !validIndex(indexB)) {
        Trace::line("swapChildrenAt on " + describe(*this) + ": index out of range");
        return;
    }
    if (indexA == indexB) return;
    std::swap(children_[static_cast<std::size_t>(indexA)], children_[static_cast<std::size_t>(indexB)]);
    DrawRevision::bump();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    if (!less) return;
    // Sorted on a copy, so a comparison that touches the tree cannot corrupt the list.
    auto sorted = children_;
    ErrorBoundary::guard("sortChildren", [&] {
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) {
                             return less(*a, *b);
                         });
        // The sorted copy is used only if the list still holds the same children; if the
        // comparison added or removed any, the result is dropped. An unchanged order is not
        // written back either, which avoids a needless bump.
        if (sorted.size() == children_.size() && std::is_permutation(sorted.begin(), sorted.end(), children_.begin()) &&
            sorted != children_) {
            children_ = std::move(sorted);
            DrawRevision::bump();
        }
    });
}

// Climbs from the object, so the cost follows its depth and not the size of the subtree. Null
// gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

// Lists an object before its children, so parents hear a broadcast first. The shares in the list
// keep the targets alive while listeners change the tree.
void DisplayObjectContainer::collectListeners(DisplayObject& root, std::string_view type,
                                              std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (root.hasEventListener(type)) {
        if (auto s = root.self()) out.push_back(std::move(s));
    }
    if (auto* c = root.asContainer()) {
        for (std::size_t i = 0; i < c->children_.size(); ++i) {
            const auto child = c->children_[i];
            collectListeners(*child, type, out);
        }
    }
}

void DisplayObjectContainer::broadcastStageEvent(DisplayObject& root, std::string_view type, const Stage* stage) {
    std::vector<std::shared_ptr<DisplayObject>> targets;
    collectListeners(root, type, targets);
    for (const auto& t : targets) {
        if (t->stage() != stage) continue;
        t->dispatchEventWith(std::string(type));
    }
}

void DisplayObjectContainer::broadcastEventWith(std::string_view type, const Value& data) {
    std::vector<std::shared_ptr<DisplayObject>> targets;
    collectListeners(*this, type, targets);
    // There is no stage check here: an object collected at the start is told even if it has left
    // the container meanwhile.
    for (const auto& t : targets) t->dispatchEventWith(std::string(type), false, data);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (children_.empty()) return DisplayObject::getBounds(targetSpace);
    // Starts from the first child rather than an empty box at the origin, which would stretch the
    // result: a single child at 100, 10 wide, would give a width of 110. Children are measured
    // whether visible or not.
    Rectangle out = children_.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < children_.size(); ++i)
        out = Rectangle::covering(out, children_[i]->getBounds(targetSpace));
    return out;
}

DisplayObject* DisplayObjectContainer::hitTestChildren(const Point& localPoint) {
    for (std::size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) continue;
        const auto child = children_[i];
        if (!child->visible_ || !child->touchable_) continue;
        // Each child is asked in its own space: for an unscaled child moved to x 50, the point 60
        // becomes 10.
        const Point p = child->transformationMatrix().inverted().transformPoint(localPoint);
        if (DisplayObject* hit = child->hitTest(p)) return hit;
    }
    return nullptr;
}

// The container does not offer itself as the target: a point that misses the children gives null,
// so the parent's walk goes on to what lies behind.
DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    return hitTestChildren(localPoint);
}

void DisplayObjectContainer::render(DisplayRenderer& renderer, const Matrix& world, float alpha, BlendModes::Id blend) {
    // By index with a share of each child, so a child that changes the list while it draws
    // cannot pull the ground from under the walk.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const auto child = children_[i];
        // World, alpha and blend are still the container's own here; the child's are not mixed in
        // at this point.
        renderer.drawObject(*child, world, alpha, blend);
    }
}

// Walks a copy because a child's dispose() may change the list. The children are detached without
// removal events, and the base class part runs last, taking off the listeners.
void DisplayObjectContainer::dispose() {
    auto children = children_;
    for (const auto& c : children) c->dispose();
    for (const auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
    children_.clear();
    DisplayObject::dispose();
}

}  // namespace gld
