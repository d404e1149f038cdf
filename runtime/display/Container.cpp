/*
 * Keeps the child list and each child's parent_ pointer in step, and walks the tree for events,
 * bounds, pointer hits and dotted property names. Adding goes through addChildAt, which reorders a
 * child that is already here, or takes it from its old parent and attaches it; the removing
 * methods end in removeChildAt. Event handlers run in the middle of these calls and may change the
 * tree, so its state is checked again after them.
 */
#include "runtime/display/Container.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace rt {

void deliverStageEvent(DisplayObject& object, std::string_view type) {
    forEachInTree(object, [type](DisplayObject& d) {
        // Each object gets an Event of its own, so nothing a handler does to one carries over to
        // the next object.
        Event e{std::string(type)};
        d.dispatchEvent(e);
    });
}

void forEachInTree(DisplayObject& object, const std::function<void(DisplayObject&)>& fn) {
    // Holds the object alive while fn runs, since fn may drop the last other reference to it.
    auto keep = object.weak_from_this().lock();
    fn(object);
    if (auto* c = dynamic_cast<Container*>(&object)) {
        // Copied after fn(object), so children that fn has just added here are visited too. The
        // copy keeps the loop valid, and the children alive, when a later call changes the list.
        auto snapshot = c->children();
        for (auto& child : snapshot) forEachInTree(*child, fn);
    }
}

Container::~Container() {
    // Children may outlive the container through other shared_ptrs; their back pointers must not
    // dangle. No removed events are sent here.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject& Container::addChild(const DisplayObjectPtr& child) {
    int index = numChildren();
    // A child already here leaves its slot before it is put back, so the top index is one lower:
    // with three children it is 2, not 3.
    if (child && child->parent_ == this) --index;
    return addChildAt(child, index);
}

DisplayObject& Container::addChildAt(const DisplayObjectPtr& child, int index) {
    // A programmer error in every build: there is no object to hand back.
    if (!child) {
        Log::error("addChild: null child");
        assert(child);
        std::abort();
    }
    // Such an add would close a loop in the tree: walks up parent_ would not end, and the owning
    // pointers would keep each other alive.
    if (child.get() == this ||
        (dynamic_cast<Container*>(child.get()) && static_cast<Container*>(child.get())->contains(*this))) {
        Log::error("addChild: an object cannot be added to itself or to its own descendant");
        return *child;
    }
    if (child->parent_ == this) {
        setChildIndex(*child, index);
        return *child;
    }
    // The old parent sends its removed events and clears parent_ before the child joins the new
    // list, so the child is not listed by two parents.
    if (child->parent_) child->parent_->removeChild(*child);
    attach(child, index);
    return *child;
}

void Container::attach(const DisplayObjectPtr& child, int index) {
    int clamped = std::clamp(index, 0, numChildren());
    if (clamped != index) Log::error("addChildAt: index " + std::to_string(index) + " out of range");
    children_.insert(children_.begin() + clamped, child);
    // List and back pointer are both set before any event goes out, so handlers see the child
    // fully attached.
    child->parent_ = this;
    childrenChanged();
    Event added{std::string(EventType::Added), {.bubbles = true}};
    child->dispatchEvent(added);
    // A handler of the added event may have taken the child away again; it then gets no
    // added-to-stage from this container.
    if (stage() && child->parent_ == this) deliverStageEvent(*child, EventType::AddedToStage);
}

bool Container::removeChild(const DisplayObject& child) {
    int index = getChildIndex(child);
    if (index < 0) return false;
    removeChildAt(index);
    return true;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive through the handlers and the erase, and is handed to
    // the caller.
    DisplayObjectPtr child = children_[index];
    Event removed{std::string(EventType::Removed), {.bubbles = true}};
    child->dispatchEvent(removed);
    if (stage()) deliverStageEvent(*child, EventType::RemovedFromStage);
    // A handler may already have moved or removed it.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Searched anew because handlers may have shifted the indices. If the child is gone from the
    // list, its parent_ is left alone, as it may already name a new parent.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        childrenChanged();
    }
    return child;
}

void Container::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject& child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == &child) return i;
    return -1;
}

void Container::setChildIndex(const DisplayObject& child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The index counts positions after the child is taken out: in A B C, moving A to 2 gives B C
    // A. A child was found, so the upper limit is at least 0.
    int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to) return;
    DisplayObjectPtr keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + to, keep);
    childrenChanged();
}

void Container::raiseChild(const DisplayObject& child) { setChildIndex(child, numChildren() - 1); }

void Container::swapChildren(const DisplayObject& a, const DisplayObject& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(children_[ia], children_[ib]);
    childrenChanged();
}

bool Container::contains(const DisplayObject& descendant) const {
    // The walk starts at the object itself, so a container contains itself; addChildAt relies on
    // going up from the new parent to find loops.
    for (const DisplayObject* d = &descendant; d; d = d->parent_)
        if (d == this) return true;
    return false;
}

Rect Container::localBounds() const {
    BoundsBuilder bb;
    if (!graphics_.empty()) bb.add(graphics_.bounds());
    for (auto& c : children_) {
        Rect r = c->localBounds();
        // Without the skip, an empty child placed at (500, 500) would stretch the box out to that
        // point.
        if (r == Rect{}) continue; // nothing drawn anywhere below it
        bb.add(c->localMatrix().transformRect(r));
    }
    return bb.rect();
}

DisplayObject* Container::hitTarget(Point stagePoint) {
    if (!visible() || isMask()) return nullptr;
    Matrix m = concatenatedMatrix();
    if (!m.isInvertible() || !insideMask(stagePoint)) return nullptr;
    // Goes from the last child down, because later children are drawn on top and must take the
    // pointer first.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject& child = *children_[i];
        if (!child.visible() || child.isMask()) continue;
        if (child.isInteractive()) {
            DisplayObject* hit = child.hitTarget(stagePoint);
            if (!hit) continue;
            if (mouseChildren_) return hit;
            if (mouseEnabled()) return this;
            // Neither the child nor this container may take the hit, so the siblings beneath get
            // their turn.
            continue;
        }
        // Shapes and the like cannot be targets, so a hit on one counts as a hit on this
        // container.
        if (child.hitsGeometry(stagePoint) && mouseEnabled()) return this;
    }
    // The container's own drawing lies beneath its children and is tried last, with the point
    // brought into local space.
    if (mouseEnabled() && !graphics_.empty() && graphics_.containsPoint(m.inverted().apply(stagePoint)))
        return this;
    return nullptr;
}

bool Container::hitsGeometry(Point stagePoint) const {
    if (!insideMask(stagePoint)) return false;
    Matrix m = concatenatedMatrix();
    if (!m.isInvertible()) return false;
    if (!graphics_.empty() && graphics_.containsPoint(m.inverted().apply(stagePoint))) return true;
    // The point stays in stage space, as each child applies its own full matrix. Visibility is not
    // looked at here, unlike in hitTarget.
    for (auto& c : children_)
        if (!c->isMask() && c->hitsGeometry(stagePoint)) return true;
    return false;
}

std::optional<double> Container::getNumber(std::string_view name) const {
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return DisplayObject::getNumber(name);
    // Splits at the first dot and lets the child resolve the rest: "arm.hand.x" asks "arm" for
    // "hand.x", which asks "hand" for "x". A missing child gives nullopt.
    auto child = getChildByName(name.substr(0, dot));
    return child ? child->getNumber(name.substr(dot + 1)) : std::nullopt;
}

bool Container::setNumber(std::string_view name, double value) {
    auto dot = name.find('.');
    if (dot == std::string_view::npos) return DisplayObject::setNumber(name, value);
    auto child = getChildByName(name.substr(0, dot));
    return child && child->setNumber(name.substr(dot + 1), value);
}

} // namespace rt
