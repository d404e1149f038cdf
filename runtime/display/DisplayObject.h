#pragma once
// The display tree's base object.
//
// Ownership: display objects live in std::shared_ptr. A container owns its children; `parent()` is
// a non-owning back pointer that the container clears when it lets a child go. Game code may keep
// shared_ptrs to objects that are off the display and add them again later. Tweens and timers hold
// weak_ptrs.
//
// Coordinates: x, y in the parent's space; rotation in degrees, clockwise; scale 1 = natural size.
// Bounds come from geometry (an alpha-0 hit zone still has a box) and include hidden descendants.
#include "runtime/core/Animatable.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {

class Container;
class MovieClip;
class Stage;

class DisplayObject : public EventDispatcher, public Animatable {
  public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPosition(double x, double y) { x_ = x, y_ = y; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setScale(double v) { scaleX_ = scaleY_ = v; }
    // Normalised into (-180, 180] as the editor does.
    void setRotation(double degrees);
    void setAlpha(double v) { alpha_ = v; }
    void setVisible(bool v) { visible_ = v; }

    // Width and height of the bounds in the parent's space; the setters change the scale (text
    // fields change their box instead).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Pointer input for the object itself (`mouseEnabled`); containers add one for their children.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool on) { mouseEnabled_ = on; }
    // Objects that can be the target of pointer events; shapes and bitmaps pass hits to their parent.
    virtual bool isInteractive() const { return false; }
    // Type questions for what runs every frame over the whole tree (hit tests, the frame advance):
    // there a failed dynamic_cast costs more than the rest of the walk.
    virtual Container* asContainer() { return nullptr; }
    virtual MovieClip* asMovieClip() { return nullptr; }
    virtual bool isStage() const { return false; }
    // Shows a hand over the object in a window (the game's buttons ask for it).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }

    Container* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The root of the tree this object is in (itself when it has no parent).
    DisplayObject* root();
    std::shared_ptr<DisplayObject> self() {
        return std::static_pointer_cast<DisplayObject>(shared_from_this());
    }

    // A mask clips this object to the mask's filled shape (in the mask's own placement). The mask
    // object need not be on the display; when it is, it is not drawn.
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    bool isMask() const { return maskUsers_ > 0; }

    Matrix localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
    // Local space to stage space (through every ancestor).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // Content bounds in the object's own space, children included for containers.
    virtual Rect localBounds() const { return {}; }
    // Bounds in the space of `space`, or of the stage (the root) when null.
    Rect getBounds(const DisplayObject* space = nullptr) const;
    // Whether the stage boxes of the two objects overlap; shown or hidden alike.
    bool hitTestObject(const DisplayObject& other) const;
    // With shapeFlag the point must fall on drawn geometry, otherwise inside the stage box.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // The object that takes a pointer at this stage point (see Container), or null. Hidden objects,
    // objects at scale 0 and points outside a mask take nothing.
    virtual DisplayObject* hitTarget(Point stagePoint);
    // Whether the point lies on this object's own drawn geometry or a descendant's.
    virtual bool hitsGeometry(Point stagePoint) const;

    std::optional<double> getNumber(std::string_view name) const override;
    bool setNumber(std::string_view name, double value) override;

    // A debug path of instance names from the root ("stage.main.lvl.doors").
    std::string path() const;

  protected:
    EventDispatcher* eventParent() const override;
    std::shared_ptr<const void> retainForDispatch() const override { return weak_from_this().lock(); }
    // Whether the stage point is inside the mask (true when there is none).
    bool insideMask(Point stagePoint) const;

  private:
    friend class Container;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
    Container* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Makes a display object owned by a shared_ptr, the only way they are made.
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace rt
