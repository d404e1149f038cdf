#pragma once
// A display object with children and, optionally, its own vector drawing beneath them.
//
// Child order: index 0 is at the bottom; later children draw above earlier ones.
// Added-to-stage and removed-from-stage are delivered synchronously inside add and remove, to the
// child first and then to its descendants (a parent before its children). Added-to-stage arrives
// with the child already attached; removed-from-stage arrives while it is still attached.
// Hit testing: the topmost interactive, visible, pointer-enabled object under the point takes it.
// With `mouseChildren` off the container takes hits on its children itself; with its own
// `mouseEnabled` off as well, it lets the pointer through to what lies beneath.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

#include <functional>
#include <vector>

namespace rt {

class Container : public DisplayObject {
  public:
    Container() = default;
    ~Container() override;

    // Adding a child that has a parent moves it (from its old parent, or within this one). A null
    // child is a programmer error: it stops the program.
    DisplayObject& addChild(const DisplayObjectPtr& child);
    // index in 0..numChildren(); out of range is clamped and logged.
    DisplayObject& addChildAt(const DisplayObjectPtr& child, int index);
    // Returns false when `child` is not a child of this container.
    bool removeChild(const DisplayObject& child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    // The first child with the name, or null.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, int index);
    // Moves the child above all its siblings (drawn last, hit first), without the removed and added
    // events that adding it again would send. Nothing for an object that is not a child.
    void raiseChild(const DisplayObject& child);
    void swapChildren(const DisplayObject& a, const DisplayObject& b);
    bool contains(const DisplayObject& descendant) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    template <class T> std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool isInteractive() const override { return true; }
    Container* asContainer() override { return this; }
    Rect localBounds() const override;
    DisplayObject* hitTarget(Point stagePoint) override;
    bool hitsGeometry(Point stagePoint) const override;

    // "hand.x" reaches a child's property by instance name.
    std::optional<double> getNumber(std::string_view name) const override;
    bool setNumber(std::string_view name, double value) override;

  protected:
    // Called after a child joins or leaves, for subclasses that track their children.
    virtual void childrenChanged() {}

  private:
    void attach(const DisplayObjectPtr& child, int index);

    std::vector<DisplayObjectPtr> children_;
    Graphics graphics_;
    bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<Container>;

// The child named `name` of `parent` as a T; null when `parent` is null, not a container, or has
// no such child. For walking editor art where any level may be missing.
template <class T = DisplayObject>
std::shared_ptr<T> childOf(const DisplayObjectPtr& parent, std::string_view name) {
    auto* c = dynamic_cast<Container*>(parent.get());
    return c ? std::dynamic_pointer_cast<T>(c->getChildByName(name)) : nullptr;
}

// Delivers added/removed-to-stage to an object and its descendants, parent first.
void deliverStageEvent(DisplayObject& object, std::string_view type);

// Calls fn on the object and every descendant, parent first, over a snapshot of each child list.
void forEachInTree(DisplayObject& object, const std::function<void(DisplayObject&)>& fn);

} // namespace rt
