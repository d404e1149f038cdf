#pragma once
// Events and their types. An event travels capture -> target -> bubble along the display path that
// was fixed when dispatch began (see EventDispatcher.h).
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class EventDispatcher;

// Type names used by the runtime. Games may dispatch their own types by any other name.
namespace EventType {
inline constexpr std::string_view Click = "click";
inline constexpr std::string_view MouseDown = "mouseDown";
inline constexpr std::string_view MouseUp = "mouseUp";
inline constexpr std::string_view MouseMove = "mouseMove";
inline constexpr std::string_view MouseOver = "mouseOver";
inline constexpr std::string_view MouseOut = "mouseOut";
inline constexpr std::string_view KeyDown = "keyDown";
inline constexpr std::string_view EnterFrame = "enterFrame";
inline constexpr std::string_view AddedToStage = "addedToStage";
inline constexpr std::string_view RemovedFromStage = "removedFromStage";
inline constexpr std::string_view Added = "added";
inline constexpr std::string_view Removed = "removed";
inline constexpr std::string_view Activate = "activate";
inline constexpr std::string_view Deactivate = "deactivate";
inline constexpr std::string_view Resize = "resize"; // on the stage, when its size changed
inline constexpr std::string_view Complete = "complete";
inline constexpr std::string_view Timer = "timer";
inline constexpr std::string_view TimerComplete = "timerComplete";
inline constexpr std::string_view Status = "status";
} // namespace EventType

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

struct EventInit {
    bool bubbles = false;
    bool cancelable = false;
};

class Event {
  public:
    explicit Event(std::string type, EventInit init = {})
        : type_(std::move(type)), bubbles_(init.bubbles), cancelable_(init.cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventPhase phase() const { return phase_; }

    // Non-owning: valid for the duration of the dispatch (the dispatcher holds the path alive).
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    template <class T> T* targetAs() const { return dynamic_cast<T*>(target_); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget_); }

    // Later nodes on the path get nothing; the current node's other listeners still run.
    void stopPropagation() { stopped_ = true; }
    // Nothing after the current listener runs, on this node or any other.
    void stopImmediatePropagation() {
        stopped_ = true;
        stoppedImmediate_ = true;
    }
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isPropagationStopped() const { return stopped_; }
    bool isImmediatePropagationStopped() const { return stoppedImmediate_; }

  private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
};

// Pointer events carry the pointer in stage coordinates and in the current target's space.
class MouseEvent : public Event {
  public:
    MouseEvent(std::string type, double stageX, double stageY, EventInit init = {.bubbles = true})
        : Event(std::move(type), init), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
    // In the space of the object the event was targeted at.
    double localX = 0;
    double localY = 0;
};

enum class KeyCode : int {
    Unknown = 0,
    Back = 0x01000016, // the device's back key; Escape on a desktop
    Enter = 13,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
};

class KeyboardEvent : public Event {
  public:
    KeyboardEvent(std::string type, KeyCode code, int charCode = 0)
        : Event(std::move(type), {.bubbles = true, .cancelable = true}), keyCode(code), charCode(charCode) {}
    KeyCode keyCode;
    int charCode;
};

// An event with a text payload, for the runtime's status reports (reachability, links) and the
// game's own named events.
class StatusEvent : public Event {
  public:
    StatusEvent(std::string type, std::string code, std::string level = "status")
        : Event(std::move(type)), code(std::move(code)), level(std::move(level)) {}
    std::string code;
    std::string level;
};

} // namespace rt
